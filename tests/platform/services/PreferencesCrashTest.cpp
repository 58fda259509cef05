/*
 * Kills a process while it writes preferences and checks that the database holds whole frames
 * only. The parent forks a writer, counts its end-of-frame signals through a pipe, sends SIGKILL
 * and reopens the file. The stored last_frame then says which keys, text length and row count must
 * be found, with no gap before it and nothing after it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/TempFolder.h"

namespace platform {
namespace {

constexpr int kKeysPerFrame = 40;

std::string FrameKey(int frame, int key) {
    return "frame" + std::to_string(frame) + "_key" + std::to_string(key);
}

// Writes frame after frame until killed; tells the parent through `signal` of every ended frame.
[[noreturn]] void WriteFramesForever(const std::filesystem::path& path, int signal) {
    Log::SetStderrEnabled(false);
    Preferences prefs;
    // _exit skips the exit handlers and stream buffers inherited from the test process.
    if (!prefs.Open(path)) ::_exit(2);
    for (int frame = 0;; ++frame) {
        for (int key = 0; key < kKeysPerFrame; ++key) prefs.SetInt(FrameKey(frame, key), frame);
        prefs.SetInt("last_frame", frame);
        // Ties the text to its frame through its length: frame 701 writes 1 character.
        prefs.SetString("frame_text", std::string(static_cast<size_t>(frame % 700), 'x'));
        prefs.EndFrame();
        // The first frame is surely on disk, so the parent always finds something to check.
        if (frame == 0) prefs.Flush();
        const char ended = 1;
        if (::write(signal, &ended, 1) != 1) ::_exit(3);
    }
}

int64_t RowCount(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    // Stays -1 if the query fails, which can never equal an expected count.
    int64_t count = -1;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM preferences", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

TEST(PreferencesCrash, AKilledWriterLeavesAPrefixOfWholeFrames) {
    testing::TempFolder folder;
    const auto path = folder / "prefs.sqlite";
    // Kills after different numbers of frames land at different points of a commit.
    for (int framesBeforeKill : {1, 37, 400, 1500}) {
        SCOPED_TRACE(framesBeforeKill);
        std::filesystem::remove(path);
        // A write-ahead log left from the previous round must not be applied to the new database.
        std::filesystem::remove(path.string() + "-wal");
        std::filesystem::remove(path.string() + "-shm");
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Never returns, so the child cannot run on into the parent's checks.
            WriteFramesForever(path, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char ended;
        for (int frames = 0; frames < framesBeforeKill;) {
            // With the parent's write end closed, a writer that died makes read return 0 instead
            // of blocking.
            ASSERT_EQ(::read(pipeEnds[0], &ended, 1), 1) << "the writer stopped";
            ++frames;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        // True only if the signal ended the writer; leaving through _exit(2) or _exit(3) fails
        // here.
        ASSERT_TRUE(WIFSIGNALED(status));

        Preferences prefs;
        ASSERT_TRUE(prefs.Open(path));
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".bad"));
        const int last = prefs.GetInt("last_frame", -1);
        // Only frame 0 was flushed explicitly, so `last` may lie behind the number of signals
        // received.
        ASSERT_GE(last, 0);
        for (int frame = 0; frame <= last; ++frame) {
            for (int key = 0; key < kKeysPerFrame; ++key) {
                ASSERT_EQ(prefs.GetInt(FrameKey(frame, key), -1), frame) << FrameKey(frame, key);
            }
        }
        EXPECT_EQ(prefs.GetString("frame_text").size(), static_cast<size_t>(last % 700));
        // Closed before RowCount opens its own connection. If last is 36, it must find 37 * 40 + 2
        // = 1482 rows, the 2 being last_frame and frame_text, which are overwritten in each frame.
        prefs.Close();
        // Nothing of a later frame: the rows are exactly those of frames 0 to last.
        EXPECT_EQ(RowCount(path), int64_t{last + 1} * kKeysPerFrame + 2);
    }
}

}  // namespace
}  // namespace platform
