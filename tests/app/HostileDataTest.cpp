// The whole game started on stored and authored data that play cannot produce: it starts, plays
// and stores data it can read back, within the readers' bounds.
#include <algorithm>
#include <chrono>

#include "game/modes/JsonArray.h"
#include "game/modes/NotifyPanel.h"
#include "game/modes/StorageNotice.h"
#include "game/rules/GameState.h"
#include "game/support/GameFixture.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/UnwritableStorage.h"

using lattix::testing::GameFixture;
using json = nlohmann::ordered_json;

namespace {

// Tests that need odd data put it in place before Launch(), then look at the running game, its
// dump or what it has stored.
class HostileDataTest : public GameFixture {
  protected:
    void SetUp() override { SkipTutorial(); }

    // The classic record as an earlier run would have stored it.
    void StoreClassicRecord(const DataMode& record) {
        // The records are wrapped twice: JsonArray::ToJson turns the array into the value of
        // jsonGameMode, and that object is dumped as the preference's text. StoredClassicRecord()
        // reads the same key back through FromText and Load.
        const json records = json::array({record.ToJsonObject()});
        SeedPreference("data_in_game", json({{"jsonGameMode", JsonArray::ToJson(records)}}).dump());
    }
    // Flushes, then parses the stored text afresh. The reference points into stored_, which the
    // next call replaces, so copy whatever has to outlast that call.
    const DataMode& StoredClassicRecord() {
        platform::Preferences::Instance().Flush();
        stored_ = DataInGame::FromText(platform::Preferences::Instance().GetString("data_in_game"));
        EXPECT_TRUE(stored_);
        stored_->Load();
        return *stored_->FindDataMode(GameMode::CLASSIC);
    }
    // A copy of the shipped assets whose `file` holds `content`.
    void UseAssetsWith(const std::string& file, const std::string& content) {
        const auto assets = temp_.path() / "assets";
        std::filesystem::copy(LATTIX_SOURCE_ASSETS, assets,
                              std::filesystem::copy_options::recursive);
        // Only the copy is changed. A failed write returns from this helper before SetRoot, which
        // leaves the resource root as it was.
        ASSERT_TRUE(platform::AtomicFile::Write(assets / file, content));
        platform::Resources::SetRoot(assets);
    }

    std::optional<DataInGame> stored_;
};

TEST_F(HostileDataTest, TenThousandUndoStepsAreCutToFourAndStayThere) {
    DataMode record;
    // The cell indices wrap at 100 and so stay on the board; it is the number of steps that is out
    // of bounds.
    for (int i = 0; i < 10000; ++i) record.dataPlacePieces.push_back({{}, {i % 100}, {1, 2, 3}});
    StoreClassicRecord(record);
    Launch();
    Start();
    EXPECT_EQ(Game().GetCurrentDataMode()->dataPlacePieces.size(), DataMode::kMaxSteps);
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    // The new placement adds a step to a list that is already full, so the count must hold while
    // the last entry is the move just made, on cell 0.
    EXPECT_EQ(StoredClassicRecord().dataPlacePieces.size(), DataMode::kMaxSteps);
    EXPECT_EQ(StoredClassicRecord().dataPlacePieces.back().blocksHideIndex, (std::vector<int>{0}));
}

TEST_F(HostileDataTest, AnIntMaxScoreIsHeldInRangeAndPointsSaturate) {
    DataMode record;
    // The largest int leaves no room for more: a single point added without a clamp would overflow
    // it.
    record.currentScore = INT32_MAX;
    record.bestScore = INT32_MAX;
    StoreClassicRecord(record);
    Launch();
    Start();
    EXPECT_EQ(Dump()["score"], rules::kMaxScore);
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    EXPECT_EQ(Dump()["score"], rules::kMaxScore);
    EXPECT_EQ(Dump()["best"], rules::kMaxScore);
    EXPECT_EQ(StoredClassicRecord().currentScore, rules::kMaxScore);
}

TEST_F(HostileDataTest, CellsOffTheBoardOrListedTwiceAreDropped) {
    DataMode record;
    // Of the seven entries, 100, -7 and 5000 lie outside 0 to 99, and the second 99 and the second
    // 0 are repeats. Cells 0 and 99 remain.
    record.blocksModeIndex = {99, 100, 99, -7, 0, 5000, 0};
    record.pieces = {1, 2, 3};
    StoreClassicRecord(record);
    Launch();
    Start();
    Seconds(0.1);
    EXPECT_EQ(Occupied(), 2);
    EXPECT_FALSE(Cell(9, 9).CanPlace());
    EXPECT_FALSE(Cell(0, 0).CanPlace());
    // The next store writes what the board holds.
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 5 5"), 0) << lastScriptMessage_;
    std::vector<int> stored = StoredClassicRecord().blocksModeIndex;
    // Sorted because the order of the stored cells is not part of the check. The new cell is row
    // 5, column 5 on a board ten wide: 5 * 10 + 5 = 55.
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<int>{0, 55, 99}));
}

TEST_F(HostileDataTest, StaleTemporaryFilesOfKilledSavesAreRemovedAtStart) {
    // Dated five minutes back, so that the files look like leftovers of an earlier run and not
    // like a save in progress.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name : {".save.json.tmp-a1B2c3", ".save.json.tmp-Zz9Yy8"}) {
        std::ofstream(temp_.path() / name) << R"({"game":{)";
        std::filesystem::last_write_time(temp_.path() / name, old);
    }
    Launch();
    // Searching for the shared ".tmp-" part finds both planted names and also a temporary file
    // that this launch itself left behind.
    for (const auto& entry : std::filesystem::directory_iterator(temp_.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
    }
}

TEST_F(HostileDataTest, APiecesFileWithANonObjectEntryStillGivesAGame) {
    std::optional<std::string> shipped = platform::Resources::LoadText("content/pieces.json");
    ASSERT_TRUE(shipped);
    json pieces = json::parse(*shipped);
    // The bare number goes in at index 1, so the first piece keeps its place and the later ones
    // move up by one.
    pieces["pieces"].insert(pieces["pieces"].begin() + 1, 5);
    UseAssetsWith("content/pieces.json", pieces.dump());
    Launch();
    Start();
    Deal({0, 0, 0});
    EXPECT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
}

TEST_F(HostileDataTest, ASoundTableOfHundredsOfMusicRecordsIsCutAndTheGameStarts) {
    std::string sounds = "[";
    // Builds music0 to music399, each asking to play from the start. The comma is written before
    // each record but the first, which keeps the array valid JSON.
    for (int i = 0; i < 400; ++i) {
        sounds += (i ? "," : "") + std::string(R"({"id":"music)") + std::to_string(i) +
                  R"(","type":"Music","playAndLoopOnStart":true,"synth":"music"})";
    }
    UseAssetsWith("content/sounds.json", sounds + "]");
    withSound_ = true;
    Launch();
    EXPECT_EQ(Dump()["screen"], "menu");
}

// A returning player whose data folder cannot be written plays on with what is stored and is
// told once that progress cannot be saved.
class UnwritableDataTest : public HostileDataTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Empty on purpose: StoreReturningPlayer() calls SkipTutorial() itself, after the small disk
    // is in place, since files written to a folder before a mount are hidden by it.
    void SetUp() override {}
    void StoreReturningPlayer() {
        SkipTutorial();
        DataMode record;
        record.currentScore = 40;
        record.bestScore = 120;
        record.blocksModeIndex = {0, 1, 2};
        record.pieces = {1, 2, 3};
        StoreClassicRecord(record);
    }
    void ExpectTheStoredGameAndTheNotice() {
        Launch();
        NotifyPanel& panel = *NotifyPanel::Instance();
        EXPECT_TRUE(panel.gameObject().activeSelf());
        EXPECT_EQ(panel.notifyText->text(), StorageNotice::kText);
        Start();
        Seconds(0.1);
        const json dump = Dump();
        // These are the values StoreReturningPlayer() wrote: score 40, best 120 and three occupied
        // cells. Taking a folder that cannot be written for an empty one would show a fresh game
        // instead.
        EXPECT_EQ(dump["score"], 40);
        EXPECT_EQ(dump["best"], 120);
        EXPECT_EQ(dump["tutorial"], false);
        EXPECT_EQ(Occupied(), 3);
        Seconds(StorageNotice::kShowSeconds + 1);
        EXPECT_FALSE(panel.gameObject().activeSelf()) << "one short notice";
        // Ends the game while the storage still refuses writes. The disk and the read-only guard
        // are locals of the test and are gone by the time the fixture is torn down.
        session_.reset();
    }
};

// True stands for the full disk, false for the read-only folder. In both cases the player's data
// is stored while writing still works, and only then is writing blocked.
TEST_P(UnwritableDataTest, AFullDiskOrAReadOnlyFolderIsNotANewPlayer) {
    const bool fullDisk = GetParam();
    // Optional so that the disk exists only in the full-disk case, yet lives until the test
    // returns.
    std::optional<platform::testing::SmallDisk> disk;
    if (fullDisk) {
        disk.emplace(temp_.path());
        if (!disk->Ready()) GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    StoreReturningPlayer();
    if (fullDisk) {
        ASSERT_TRUE(disk->Fill());
        ExpectTheStoredGameAndTheNotice();
        return;
    }
    platform::testing::ReadOnlyFolder readOnly(temp_.path());
    if (!readOnly.Ready()) GTEST_SKIP() << readOnly.Why();
    ExpectTheStoredGameAndTheNotice();
}

INSTANTIATE_TEST_SUITE_P(Storage, UnwritableDataTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FullDisk" : "ReadOnlyFolder");
});

// The counterpart of the test above: with a writable folder the panel must stay hidden.
TEST_F(HostileDataTest, NoNoticeWhileProgressIsSaved) {
    Launch();
    Seconds(0.5);
    EXPECT_FALSE(NotifyPanel::Instance()->gameObject().activeSelf());
}

// Numbers that are no numbers of the script format end the run as a bad line (code 2).
TEST_F(HostileDataTest, ScriptNumbersMustBeFiniteAndWaitsBounded) {
    Launch();
    // Besides the words for no number or infinity, some values here are finite but too large: 1e39
    // fits a double yet exceeds the largest float, about 3.4e38. Each line is a run of its own, so
    // one bad line cannot hide the next.
    for (const char* line : {"wait nan", "wait inf", "wait -inf", "wait 1e30", "wait -1",
                             "frames 99999999", "tap inf 100", "tap 100 nan", "move 1e39 5"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(line), 2) << lastScriptMessage_;
    }
    // The same session must still accept good lines after the rejected ones.
    EXPECT_EQ(Run("wait 0.5\nframes 2\ntap 10 10"), 0) << lastScriptMessage_;
}

// Found by fuzz_script: the failure message of an expectation holding bytes that are not UTF-8
// threw out of the script runner.
TEST_F(HostileDataTest, AnExpectationOfBrokenTextFailsAndSaysWhat) {
    Launch();
    // Code 1 is a failed expectation, unlike the 2 of a bad line. The bytes F5 and FF never occur
    // in valid UTF-8.
    EXPECT_EQ(Run("expect screen \"a\xf5\xff\""), 1);
    EXPECT_NE(lastScriptMessage_.find("expect screen = "), std::string::npos) << lastScriptMessage_;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which has to appear in the
    // message in place of broken bytes.
    EXPECT_NE(lastScriptMessage_.find("\xEF\xBF\xBD"), std::string::npos) << lastScriptMessage_;
}

}  // namespace
