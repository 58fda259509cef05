/*
 * Checks a file writer that takes content through Submit and puts it on disk later, with Flush as
 * the point where a test waits for the outcome. Progress ties the two together through submission
 * numbers, and AtomicFile::Read confirms what reached the disk.
 */
#include "platform/services/WriteBehindFile.h"

#include <gtest/gtest.h>

#include "platform/services/AtomicFile.h"
#include "platform/services/TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

TEST(WriteBehindFile, TheLastContentSubmittedIsTheOneOnDisk) {
    TempFolder folder;
    WriteBehindFile file(folder / "save.json");
    uint64_t last = 0;
    // Submissions are numbered from 1 while i starts at 0, so number 200 carries the text "199".
    for (int i = 0; i < 200; ++i) last = file.Submit(std::to_string(i));
    EXPECT_EQ(last, 200u);
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), "199");
    const WriteBehindFile::Progress progress = file.progress();
    EXPECT_EQ(progress.written, 200u);
    EXPECT_EQ(progress.attempted, 200u);
    EXPECT_TRUE(progress.error.empty());
}

TEST(WriteBehindFile, AFailedWriteSaysWhyAndALaterOneStillLands) {
    TempFolder folder;
    WriteBehindFile file(folder / "missing" / "save.json");
    file.Submit("first");
    EXPECT_FALSE(file.Flush());
    WriteBehindFile::Progress progress = file.progress();
    EXPECT_EQ(progress.attempted, 1u);
    EXPECT_EQ(progress.written, 0u);
    EXPECT_NE(progress.error.find("missing"), std::string::npos) << progress.error;

    std::filesystem::create_directories(folder / "missing");
    file.Submit("second");
    EXPECT_TRUE(file.Flush());
    progress = file.progress();
    // This is the number of the submission on disk, not a count of successful writes: the first
    // one failed, yet landing the second gives 2.
    EXPECT_EQ(progress.written, 2u);
    EXPECT_TRUE(progress.error.empty());
    EXPECT_EQ(AtomicFile::Read(folder / "missing" / "save.json"), "second");
}

TEST(WriteBehindFile, WhatWaitsIsWrittenBeforeItGoes) {
    TempFolder folder;
    {
        // There is no Flush here; leaving the block destroys the writer, and that must put the
        // waiting content on disk.
        WriteBehindFile file(folder / "save.json");
        file.Submit("kept");
    }
    EXPECT_EQ(AtomicFile::Read(folder / "save.json"), "kept");
    WriteBehindFile unused(folder / "other.json");
    EXPECT_TRUE(unused.Flush()) << "nothing submitted, nothing to wait for";
}

}  // namespace
}  // namespace platform
