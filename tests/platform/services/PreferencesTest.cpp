/*
 * Exercises a key-value store kept in an SQLite file, from ordinary use to damaged, locked and
 * full storage. Each test opens the store on a path in its own temporary folder, changes values,
 * and then checks them from one of three sides: the same object, a second store opened on the same
 * path, or StoredRow, which reads the table over a separate read-only connection. The first shows
 * what the program sees at once, the other two what really reached the disk. The captured log lets
 * tests demand an exact number of warnings or errors.
 */
#include "platform/services/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>

#include "platform/services/AtomicFile.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"
#include "platform/services/UnwritableStorage.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::ReadOnlyFolder;
using testing::SmallDisk;
using testing::TempFolder;

// What a second connection sees on disk: the type and value columns of `key`, as text.
std::optional<std::string> StoredRow(const std::filesystem::path& path, const std::string& key) {
    // Stays null until the open call sets it. SQLite may hand out a handle even when opening
    // fails, so the close below stands outside the success branch; closing null does nothing.
    sqlite3* db = nullptr;
    std::optional<std::string> row;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, value FROM preferences WHERE key = ?1", -1, &statement,
                           nullptr);
        // The length is passed explicitly so that a key with a nul byte inside is bound whole.
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which works because `key`
        // outlives the statement.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite converts the value column to text here, so an integer 5 of type "int" comes
            // back as "int:5". The column pointers die with the statement, so the string is built
            // before finalize.
            row = std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) +
                  ":" + reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return row;
}

class PreferencesTest : public ::testing::Test {
  protected:
    // Declared first because path_ is built from it. Members are destroyed in reverse order, so
    // the folder is removed last.
    TempFolder folder_;
    std::filesystem::path path_ = folder_ / "prefs.sqlite";
    LogCapture log_;
};

// Keys come from outside; none of these may change the statement they are bound to.
const std::string kAwkwardKeys[] = {
    "plain",
    "it's",
    "\"quoted\"",
    "'); DROP TABLE preferences; --",
    "a%_*?[]\\",
    "",
    std::string("nul\0inside", 10),
    "ключ 鍵 🔑",
};

// Writes over two ended frames and a third closed without EndFrame, then reads everything back
// through a new object, so no answer can come from the first one's memory.
TEST_F(PreferencesTest, ValuesOfEveryTypeSurviveAReopen) {
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(path_));
        // The value is the key plus two quote characters, so each key has a value of its own and
        // the empty key still stores something. Quotes thereby pass through the value as well as
        // the key.
        for (const std::string& key : kAwkwardKeys) prefs.SetString(key, key + "'\"");
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("fill", 0.1f);
        prefs.SetFloat("tiny", 1e-7f);
        prefs.SetString("data_in_game", "{\"a\":[1,2]}");
        prefs.EndFrame();
        prefs.SetInt("replaced", 1);
        // The same key changes type within one frame; the later text must replace the number
        // instead of standing beside it.
        prefs.SetString("replaced", "now text");
        prefs.SetInt("gone", 5);
        prefs.EndFrame();
        // The key was set in a frame that has already ended, so this deletion has to remove an
        // earlier write, and Close has to carry it to disk.
        prefs.DeleteKey("gone");
        prefs.Close();
    }
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(path_));
    for (const std::string& key : kAwkwardKeys) {
        EXPECT_EQ(prefs.GetString(key), key + "'\"") << key;
    }
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetFloat("fill"), 0.1f);
    // Compared exactly. Text with six fixed decimals would turn 1e-7 into 0.000000, so this value
    // shows a loss that 0.1 would not.
    EXPECT_EQ(prefs.GetFloat("tiny"), 1e-7f);
    EXPECT_EQ(prefs.GetString("data_in_game"), "{\"a\":[1,2]}");
    EXPECT_EQ(prefs.GetString("replaced"), "now text");
    // The key exists, but as text, so reading it as a number gives the caller's default.
    EXPECT_EQ(prefs.GetInt("replaced", -1), -1);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(log_.Size(), 0u);
}

TEST_F(PreferencesTest, WritesAreReadBackAtOnceBeforeAnyCommit) {
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(path_));
    EXPECT_FALSE(prefs.HasKey("UNDO"));
    EXPECT_EQ(prefs.GetInt("UNDO", 3), 3);

    prefs.SetInt("UNDO", 2);
    EXPECT_TRUE(prefs.HasKey("UNDO"));
    EXPECT_EQ(prefs.GetInt("UNDO", 3), 2);
    // A read of another type neither converts the stored 2 nor fails: the default comes back.
    EXPECT_EQ(prefs.GetString("UNDO", "other type"), "other type");
    EXPECT_EQ(prefs.GetFloat("UNDO", 1.5f), 1.5f);

    prefs.SetString("game_settings", "x");
    // Clears values that were never committed, too. The write that follows in the same frame must
    // survive, so order within a frame counts.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("UNDO"));
    prefs.SetInt("UNDO", 4);
    EXPECT_EQ(prefs.GetInt("UNDO"), 4);
    EXPECT_FALSE(prefs.HasKey("game_settings"));
}

TEST_F(PreferencesTest, AFrameReachesTheDiskOnlyWhenItEndsAndFlushWaitsForIt) {
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(path_));
    prefs.SetInt("qsdk_rate_score", 5);
    prefs.SetFloat("fill", 0.6f);
    // The frame is still open, so a second connection finds no row yet.
    EXPECT_EQ(StoredRow(path_, "qsdk_rate_score"), std::nullopt);

    // No EndFrame comes before this: Flush itself must end the frame and return once the rows can
    // be seen from outside.
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(StoredRow(path_, "qsdk_rate_score"), "int:5");
    // The float nearest 0.6 is 0.60000002384185791..., and SQLite prints it with 15 significant
    // digits, hence this text.
    EXPECT_EQ(StoredRow(path_, "fill"), "float:0.600000023841858");

    prefs.DeleteAll();
    prefs.SetString("after", "x");
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(StoredRow(path_, "qsdk_rate_score"), std::nullopt);
    EXPECT_EQ(StoredRow(path_, "after"), "string:x");
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndAFreshStoreWorks) {
    // 3000 bytes of one letter lack the header an SQLite database starts with, so the file cannot
    // be taken for one.
    const std::string garbage(3000, '\x5a');
    ASSERT_TRUE(AtomicFile::Write(path_, garbage));
    ASSERT_TRUE(AtomicFile::Write(folder_ / "prefs.sqlite.bad", "an older bad file"));
    {
        Preferences prefs;
        EXPECT_TRUE(prefs.Open(path_));
        EXPECT_EQ(log_.Count(LogLevel::Warning, {path_.string(), "prefs.sqlite.bad"}), 1);
        // The new garbage must have replaced the older bad file written above.
        EXPECT_EQ(AtomicFile::Read(folder_ / "prefs.sqlite.bad"), garbage);
        EXPECT_FALSE(prefs.HasKey("UNDO"));
        // Neither Flush nor Close follows; the value must reach the disk through the destructor at
        // the end of this block.
        prefs.SetInt("UNDO", 7);
    }
    Preferences prefs;
    ASSERT_TRUE(prefs.Open(path_));
    EXPECT_EQ(prefs.GetInt("UNDO"), 7);
    // An empty list of texts matches every warning, so the total of 1 shows that the second open
    // added none.
    EXPECT_EQ(log_.Count(LogLevel::Warning, {}), 1);
}

TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsLeftAloneAndValuesStayInMemory) {
    // A folder at the store's own path makes opening fail for any user, root included. It is no
    // damaged database, so it must not be renamed to ".bad".
    std::filesystem::create_directories(path_);
    Preferences prefs;
    EXPECT_FALSE(prefs.Open(path_));
    EXPECT_EQ(log_.Count(LogLevel::Error, {path_.string()}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.sqlite.bad"));

    prefs.SetString("key", "value");
    EXPECT_EQ(prefs.GetString("key"), "value");
    EXPECT_FALSE(prefs.Flush());
}

// A returning player whose data folder cannot be written: what was stored stands.
TEST_F(PreferencesTest, AFileInAReadOnlyFolderIsReadAndChangesStayInMemory) {
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(path_));
        EXPECT_TRUE(prefs.CanStore());
        prefs.SetString("data_in_game", "stored");
        prefs.SetInt("UNDO", 3);
        prefs.Close();
    }
    {
        // Created after the first store has closed, because it lists the folder's files when
        // constructed. Declared before `prefs`, it outlives it, and access is restored at the end
        // of the block.
        ReadOnlyFolder readOnly(folder_.path());
        if (!readOnly.Ready()) GTEST_SKIP() << readOnly.Why();
        Preferences prefs;
        EXPECT_FALSE(prefs.Open(path_));
        EXPECT_FALSE(prefs.CanStore());
        EXPECT_EQ(prefs.GetString("data_in_game"), "stored");
        EXPECT_EQ(prefs.GetInt("UNDO"), 3);
        prefs.SetInt("UNDO", 2);
        EXPECT_EQ(prefs.GetInt("UNDO"), 2);
        EXPECT_FALSE(prefs.Flush());
        // Opening, changing and flushing all ran into the same obstacle, yet one error is logged.
        EXPECT_EQ(log_.Count(LogLevel::Error, {"cannot write", path_.string()}), 1)
            << readOnly.Why();
    }
    // The 2 set above lived in memory only; the disk keeps 3.
    EXPECT_EQ(StoredRow(path_, "UNDO"), "int:3");
}

TEST_F(PreferencesTest, OnAFullDiskStoredValuesAreReadAndChangesWaitForSpace) {
    // The small disk is mounted on an empty subfolder and, being a local, is unmounted before the
    // fixture deletes the folder around it.
    const std::filesystem::path mount = folder_ / "disk";
    std::filesystem::create_directories(mount);
    SmallDisk disk(mount);
    if (!disk.Ready()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::filesystem::path path = mount / "prefs.sqlite";
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetString("data_in_game", "stored");
        prefs.SetInt("UNDO", 3);
        // The disk fills while the game runs: the change waits in memory.
        ASSERT_TRUE(prefs.Flush());
        ASSERT_TRUE(disk.Fill());
        // 64 KiB cannot fit once no byte is free, so the flush must fail.
        prefs.SetString("game_settings", std::string(64 * 1024, 's'));
        EXPECT_FALSE(prefs.Flush());
        EXPECT_FALSE(prefs.CanStore());
        // This is the file Fill() wrote; removing it gives the space back.
        std::filesystem::remove(mount / "filler");
        prefs.SetInt("UNDO", 4);
        // Stores the new number and also the text left waiting by the failed flush, as the size
        // check after reopening confirms.
        EXPECT_TRUE(prefs.Flush());
        EXPECT_TRUE(prefs.CanStore());
        prefs.Close();
    }
    ASSERT_TRUE(disk.Fill());
    Preferences prefs;
    // Open reports false because nothing can be stored, though the values already on the disk
    // remain readable.
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_FALSE(prefs.CanStore());
    EXPECT_EQ(prefs.GetString("data_in_game"), "stored");
    EXPECT_EQ(prefs.GetInt("UNDO"), 4);
    EXPECT_EQ(prefs.GetString("game_settings").size(), 64u * 1024u);
    prefs.SetInt("UNDO", 1);
    EXPECT_EQ(prefs.GetInt("UNDO"), 1);
    EXPECT_FALSE(prefs.Flush());
}

TEST_F(PreferencesTest, TheProcessWideStoreOpensOnAnyFile) {
    Preferences& prefs = Preferences::Instance();
    EXPECT_EQ(&prefs, &Preferences::Instance());
    ASSERT_TRUE(prefs.Open(path_));
    prefs.SetInt("qsdk_first_open_time", 1700000000);
    // The instance lives as long as the process, so it is closed here before the fixture removes
    // the folder with its file.
    prefs.Close();
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(StoredRow(path_, "qsdk_first_open_time"), "int:1700000000");
}

}  // namespace
}  // namespace platform
