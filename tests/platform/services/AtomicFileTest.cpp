#include "platform/services/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/services/TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto path = folder / "save.json";
    const std::string binary("a\0b\nc", 5);
    const std::string contents[] = {std::string(100000, 'x'), "{}", binary, ""};
    for (const std::string& content : contents) {
        std::string error;
        ASSERT_TRUE(AtomicFile::Write(path, content, &error)) << error;
        EXPECT_EQ(AtomicFile::Read(path), content);
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"save.json"});
    }
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
    TempFolder folder;
    const auto path = folder / "save.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(AtomicFile::Write(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFile, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folder / "missing" / "save.json", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A rename over a folder that holds a file fails after the temporary file was written.
    std::filesystem::create_directories(folder / "save.json");
    std::ofstream(folder / "save.json" / "keep") << "kept";
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(folder / "save.json", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"save.json"});
    EXPECT_EQ(AtomicFile::Read(folder / "save.json" / "keep"), "kept");
}

TEST(AtomicFile, ReadGivesNothingForAMissingFileOrAFolder) {
    TempFolder folder;
    EXPECT_EQ(AtomicFile::Read(folder / "absent"), std::nullopt);
    EXPECT_EQ(AtomicFile::Read(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace platform
