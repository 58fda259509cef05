/*
 * Runs AtomicFile against real folders and checks the state of the disk as well as the return
 * values. Each case builds its own TempFolder, so it starts empty and sees no files of another
 * case. A write is judged by what Read gives back, by the mode of the result and by the list from
 * Names, where a temporary file left behind would show. The stale-file case makes its leftovers by
 * hand, with set ages, and counts what the cleanup takes away.
 */
#include "platform/services/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/services/TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

// Directory iteration has no defined order, so the names are sorted to compare with a fixed list.
// Names with a leading dot are included, which is what makes a leftover temporary file visible.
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
    // The length is given because of the zero byte: without it the string would end after the a.
    const std::string binary("a\0b\nc", 5);
    // The long content comes first, so a write that did not shorten the file would leave x bytes
    // behind the {}. The empty one must read back as an empty string, not as a missing file.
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
    // Set by hand, so the mode to carry over is known whatever the umask gave the first file.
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

TEST(AtomicFile, ReadStopsJustPastTheCallersLimit) {
    TempFolder folder;
    const auto path = folder / "save.json";
    ASSERT_TRUE(AtomicFile::Write(path, std::string(200000, 'x')));
    // A file exactly as long as the limit comes back whole. With a limit of 1000 the result has
    // 1001 bytes, and that one extra byte tells a caller that the file is too long.
    EXPECT_EQ(AtomicFile::Read(path, 200000)->size(), 200000u);
    EXPECT_EQ(AtomicFile::Read(path, 1000)->size(), 1001u);
    EXPECT_EQ(AtomicFile::Read(path, 0)->size(), 1u);
}

// A write killed between creating its temporary file and the rename leaves the file behind.
TEST(AtomicFile, StaleTemporaryFilesOfKilledWritesAreRemovedAndNothingElse) {
    TempFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "save.json", "{}"));
    // One clock reading serves both the ages and the cleanup, so the time the case takes cannot
    // move a file across the limit.
    const auto now = std::filesystem::file_time_type::clock::now();
    auto make = [&](const std::string& name, std::chrono::seconds age) {
        std::ofstream(folder / name) << "half";
        std::filesystem::last_write_time(folder / name, now - age);
    };
    const auto old = AtomicFile::kStaleAfter + std::chrono::seconds(1);
    for (int kill = 0; kill < 16; ++kill) {
        // The last letter runs from a to p, which gives sixteen different endings of six
        // characters.
        make(".save.json.tmp-" + std::string("Ab3xY") + static_cast<char>('a' + kill), old);
    }
    make(".prefs.sqlite.tmp-Q1w2E3", old);
    make(".save.json.tmp-young1", std::chrono::seconds(5));  // a write may still be going on
    make("save.json.tmp-AAAAAA", old);                       // not one of ours: no leading dot
    make(".save.json.tmp-toolong", old);
    make(".notes", old);

    // Sixteen leftovers of save.json and one of prefs.sqlite.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.path(), now), 17);
    EXPECT_EQ(Names(folder.path()),
              (std::vector<std::string>{".notes", ".save.json.tmp-toolong", ".save.json.tmp-young1",
                                        "save.json", "save.json.tmp-AAAAAA"}));
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), "{}");
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing", now), 0);
}

}  // namespace
}  // namespace platform
