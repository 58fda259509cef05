/*
 * Checks that a picture tag shows the current language's own image file when there is one and
 * otherwise keeps the sprite it was authored with. Only French gets a file, for one of two
 * pictures, so switching back and forth covers replacing, keeping and restoring. It also provides
 * the PNG writer that the localization manager tests use.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "LocalizationFixture.h"

using namespace Quillon::Common;

namespace lattix_test {

// Kept outside the unnamed namespace because another test file calls it. The pixels stay as Image
// creates them, since only the size is checked; each has 4 bytes, so a row is width * 4 bytes
// long.
void WritePng(const std::filesystem::path& path, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    const platform::Image image(width, height);
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, image.rgba.data(), width * 4), 0);
}

namespace {

class LocalizedImageTest : public LocalizationTest {
  protected:
    // The tables are empty but present, so these tests deal with pictures alone.
    LocalizedImageTest() {
        WriteLanguages({"English", "French"});
        WriteTable("English", nlohmann::json::object());
        WriteTable("French", nlohmann::json::object());
        WritePng(assets / "Localizations/French/title.png", 6, 3);
    }
};

TEST_F(LocalizedImageTest, ShowsTheLanguageVariantOrKeepsTheAuthoredPicture) {
    StartRun();
    LocalizedImage* title = AddImage("title");    // French has a variant
    LocalizedImage* banner = AddImage("banner");  // no language has one
    // Remembered before the first frame, so the later checks compare with the very same sprite
    // object and not just one of equal size.
    const platform::SpritePtr authoredTitle = title->originalSprite();
    const platform::SpritePtr authoredBanner = banner->originalSprite();
    EXPECT_EQ(title->spriteName(), "title");
    driver->Frame();
    EXPECT_EQ(title->image()->sprite(), authoredTitle);  // English has no folder at all

    manager->SwitchToNextLanguage();
    EXPECT_EQ(ShownWidth(title), 6);
    EXPECT_EQ(title->image()->sprite()->name(), "title");
    // The variant takes over the pivot of the authored sprite, without which the picture would
    // shift on a switch.
    EXPECT_EQ(title->image()->sprite()->pivot().x, authoredTitle->pivot().x);
    EXPECT_EQ(banner->image()->sprite(), authoredBanner);

    // With two languages this wraps to English, where the authored sprite must return instead of
    // the French one staying.
    manager->SwitchToNextLanguage();
    EXPECT_EQ(title->image()->sprite(), authoredTitle);
    manager->SwitchToNextLanguage();
    EXPECT_EQ(ShownWidth(title), 6);
}

TEST_F(LocalizedImageTest, AnImageWithoutPictureOrElementStaysAsItIs) {
    StartRun();
    platform::GameObject* empty = world->CreateUIObject("empty");
    auto* element = empty->AddComponent<platform::UI::Image>();
    auto* tag = empty->AddComponent<LocalizedImage>();
    platform::GameObject* bare = world->CreateUIObject("bare");
    bare->AddComponent<LocalizedImage>();
    driver->Frame();
    manager->SwitchToNextLanguage();
    EXPECT_EQ(tag->spriteName(), "");
    EXPECT_EQ(element->sprite(), nullptr);
    EXPECT_EQ(logs.Count(platform::LogLevel::Error, {"LocalizedImage: no image component found!"}),
              1);
}

}  // namespace
}  // namespace lattix_test
