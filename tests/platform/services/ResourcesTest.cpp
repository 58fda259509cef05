/*
 * Checks how asset paths turn into files: which extensions are tried, which paths are refused, and
 * where the assets folder comes from. The fixture builds a small asset tree in a temporary folder
 * and points the process-wide root at it, then clears the root again after each test. Failures are
 * judged twice, by the empty result and by the warnings captured while the call ran.
 */
#include "platform/services/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/TempDir.h"
#include "platform/services/TestSupport.h"

namespace {

using lattix_test::LogCapture;
using platform::LogLevel;
using platform::Resources;
using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Lies next to the assets folder, not in it, so a path that escaped the root would find a
        // real file.
        temp_.Write("outside.json", "secret");
        temp_.Write("assets/Localizations/English.json", R"({"dict":{"Play":"Play"}})");
        temp_.Write("assets/Notes/readme.txt", "read me");
        temp_.Write("assets/Notes/plain", "no extension");
        // With this file and Both.json side by side, the name exactly as given must win over the
        // one with an extension added.
        temp_.Write("assets/Both", "as given");
        temp_.Write("assets/Both.json", "with extension");
        // Two dots within a name are no step to the parent folder, so this file must stay
        // reachable.
        temp_.Write("assets/Tricky/dots..name.txt", "dots");
        temp_.Write("assets/Pictures/sample.png",
                    lattix_test::EncodePng(lattix_test::SamplePicture()));
        temp_.Write("assets/Pictures/fake.png", "not a picture");
        Resources::SetRoot(root());
    }
    // The root is static state and would otherwise point into a deleted folder when the next test
    // starts.
    void TearDown() override { Resources::SetRoot({}); }

    std::filesystem::path root() const { return temp_.path() / "assets"; }

    lattix_test::TempDir temp_;
};

TEST_F(ResourcesTest, TextIsFoundAsGivenOrWithJsonOrTxt) {
    struct Case {
        const char* path;
        const char* content;
    };
    for (const Case& c : {Case{"Localizations/English", R"({"dict":{"Play":"Play"}})"},
                          Case{"Localizations/English.json", R"({"dict":{"Play":"Play"}})"},
                          Case{"Notes/readme", "read me"}, Case{"Notes/plain", "no extension"},
                          Case{"Both", "as given"}, Case{"Tricky/dots..name", "dots"}}) {
        SCOPED_TRACE(c.path);
        const auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.content);
    }
}

TEST_F(ResourcesTest, MissingTextOrAFolderGivesNothingAndAWarning) {
    // The second path exists but is a folder, which must count as not found. ElementsAre also
    // demands exactly one warning.
    for (const char* path : {"Localizations/Klingon", "Localizations"}) {
        SCOPED_TRACE(path);
        LogCapture warnings(LogLevel::Warning);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_THAT(warnings.lines(), ::testing::ElementsAre(HasSubstr("Resource not found")));
    }
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    // Names an existing file in full, so a refusal cannot be mistaken for a file that is merely
    // missing.
    const std::string absolute = (temp_.path() / "outside.json").string();
    // "Notes/.." would end inside the assets folder and is refused all the same: the rule looks at
    // the path's parts, not at where it leads.
    for (const std::string& path : std::vector<std::string>{
             "../outside", "Localizations/../../outside", absolute, "..", "Notes/..", ""}) {
        SCOPED_TRACE(path);
        LogCapture warnings(LogLevel::Warning);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::LoadPicture(path).has_value());
        EXPECT_THAT(warnings.lines(),
                    ::testing::Each(HasSubstr("must be relative and without \"..\"")));
        // One warning from the text call and one from the picture call. Each() also passes on an
        // empty list, so the count has to be checked separately.
        EXPECT_EQ(warnings.lines().size(), 2u);
    }
}

TEST_F(ResourcesTest, PictureIsFoundWithPngAndDecoded) {
    const auto picture = Resources::LoadPicture("Pictures/sample");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // Compares all 24 bytes, so a flipped row, swapped channels or lost alpha would show.
    EXPECT_EQ(picture->rgba, lattix_test::SamplePicture().rgba);
}

TEST_F(ResourcesTest, UndecodablePictureGivesNothingAndAWarning) {
    LogCapture warnings(LogLevel::Warning);
    EXPECT_FALSE(Resources::LoadPicture("Pictures/fake").has_value());
    // The file is found by adding ".png" but holds plain text; the warning quotes the path as the
    // caller gave it.
    EXPECT_THAT(warnings.lines(), ::testing::ElementsAre(HasSubstr("Pictures/fake not loaded")));
}

TEST_F(ResourcesTest, RootComesFromTheEnvironmentBeforeTheFallback) {
    // Drops the fixture's explicit root so that the environment variable and the fallback come
    // into play.
    Resources::SetRoot({});
    lattix_test::TempDir fallback;
    Resources::SetFallbackRoot(fallback.path());
    {
        lattix_test::ScopedEnv env("LATTIX_ASSETS", root().c_str());
        Resources::SetFallbackRoot(fallback.path());  // forgets the previous search
        EXPECT_EQ(Resources::Root(), root());
        EXPECT_EQ(Resources::LoadText("Notes/readme"), "read me");
    }
    {
        const std::string missing = (temp_.path() / "nowhere").string();
        lattix_test::ScopedEnv env("LATTIX_ASSETS", missing.c_str());
        LogCapture warnings(LogLevel::Warning);
        // Set after the variable and the capture are in place, so the new search sees the missing
        // folder and its warning is caught.
        Resources::SetFallbackRoot(fallback.path());
        EXPECT_EQ(Resources::Root(), fallback.path());
        EXPECT_THAT(warnings.lines(), ::testing::ElementsAre(HasSubstr("LATTIX_ASSETS")));
    }
    // The fallback folder is deleted when this test returns, so the static setting must not keep
    // its path.
    Resources::SetFallbackRoot({});
}

}  // namespace
