// A whole game across launches: first start, resume after a restart, daily records, replay.
#include "game/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include "game/modes/DataInGame.h"
#include "platform/services/Clock.h"

using lattix::testing::GameFixture;
using platform::Clock;
using platform::Preferences;

namespace {

constexpr int64_t kDay = 86400;
// 100 * 86400 + 43200 = 8683200. Noon lies well inside the day, so a record stamped 8640000 shows
// that the time was cut back to the start of the day.
constexpr int64_t kNoonDay100 = 100 * kDay + 12 * 3600;

class GameFlowTest : public GameFixture {
  protected:
    GameFlowTest() {
        Clock::SetFixedOffset(0);
        Clock::SetFixedNow(kNoonDay100);
    }
    ~GameFlowTest() override {
        Clock::SetFixedNow(std::nullopt);
        Clock::SetFixedOffset(std::nullopt);
    }
};

TEST_F(GameFlowTest, FirstStartWritesTheSettingsWithTheTutorialDue) {
    Launch();
    // Compares the stored text itself, so a change to the key names, their order or the number
    // format fails here.
    EXPECT_EQ(Preferences::Instance().GetString("game_settings"),
              R"({"tutorialClassic":true,"fillTimer":0.0})");
    EXPECT_EQ(Game().GameCount(), 0);
    EXPECT_TRUE(Game().PlayRecords().empty());
    EXPECT_EQ(Game().GetDataInGame().dataGameModes.size(), 3u);
}

TEST_F(GameFlowTest, QuittingAndStartingAgainResumesBoardTrayAndScore) {
    SkipTutorial();
    Launch();
    Start();
    Occupy(RowExcept(2, {0, 1, 2, 3}));
    Deal({3, 5, 9});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    const auto before = Dump();
    Restart();
    Start();
    // The resumed board and tray are compared after two frames, as a dump of the running game and
    // not of the stored text.
    Frames(2);
    const auto after = Dump();
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_EQ(after["tray"], before["tray"]);
    EXPECT_EQ(after["score"], before["score"]);
    EXPECT_EQ(after["undoSteps"], before["undoSteps"]);
}

TEST_F(GameFlowTest, DailyRecordsKeepOneRecordADayWithTheHigherScore) {
    SkipTutorial();
    Launch();
    Start();
    Deal({3, 3, 3});
    ASSERT_EQ(Run("place 0 0 0\nplace 1 1 0"), 0);
    Game().ReplayGame();
    Frames(2);
    // The second game of the day scores less than the first one's 6, so the single record must
    // keep 6 instead of taking the latest score.
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 0 0"), 0);
    ASSERT_EQ(Game().PlayRecords().size(), 1u);
    EXPECT_EQ(Game().PlayRecords()[0].timestamp, 100 * kDay);
    EXPECT_EQ(Game().PlayRecords()[0].bestScore, 6);
    // Moves the clock to noon of day 101. The new record then opens at 0, the score of the game
    // just started, not at the earlier best.
    Clock::AdvanceFixedNow(kDay);
    Game().ReplayGame();
    Frames(2);
    ASSERT_EQ(Game().PlayRecords().size(), 2u)
        << "the score update at the game's start opens the day";
    EXPECT_EQ(Game().PlayRecords()[1].timestamp, 101 * kDay);
    EXPECT_EQ(Game().PlayRecords()[1].bestScore, 0);
    Restart();
    EXPECT_EQ(Game().PlayRecords().size(), 2u) << "kept in the save file";
}

TEST_F(GameFlowTest, ReplayClearsScoreAndBoardButKeepsTheBest) {
    SkipTutorial();
    Launch();
    Start();
    Deal({10, 0, 0});
    ASSERT_EQ(Run("place 0 2 0"), 0);
    EXPECT_EQ(Game().CurrentScore(), 9);
    Game().ReplayGame();
    Frames(2);
    EXPECT_EQ(Game().CurrentScore(), 0);
    // The 9 points survive as the best although the score they came from has been cleared.
    EXPECT_EQ(Game().BestScore(), 9);
    EXPECT_EQ(Occupied(), 0);
}

TEST_F(GameFlowTest, NothingIsStoredDuringTheTutorial) {
    Launch();
    Start();
    EXPECT_TRUE(Game().TutorialMode());
    ASSERT_TRUE(Dealer().GetPiecesInGame()[1]);
    // The in-memory score below reaches 14 while this text stays the same, so the placement did
    // count but was not written.
    const std::string before = Preferences::Instance().GetString("data_in_game");
    ASSERT_EQ(Run("place 1 4 3\nwait 0.6"), 0) << lastScriptMessage_;
    EXPECT_EQ(Dump()["tutorialStep"], 2);
    EXPECT_EQ(Game().CurrentScore(), 14);
    EXPECT_EQ(Preferences::Instance().GetString("data_in_game"), before);
}

TEST_F(GameFlowTest,
       TheFirstGameAfterTheTutorialStartsWithNoUndoStepsAndIsStoredFromItsFirstPlacement) {
    Launch();
    Start();
    // Three scripted placements carry the tutorial to its end; the waits let each step finish
    // before the next drop.
    ASSERT_EQ(Run("place 1 4 3\nwait 0.7\nplace 1 5 4\nwait 0.7\nplace 1 6 4\nwait 0.7"), 0)
        << lastScriptMessage_;
    ASSERT_FALSE(Game().TutorialMode());
    EXPECT_EQ(Dump()["undoSteps"], 0) << "the tutorial's steps are not offered";
    ASSERT_EQ(Run("autoplay 1"), 0) << lastScriptMessage_;
    const auto before = Dump();
    // A score above zero keeps the comparisons that follow from passing on an empty game.
    ASSERT_GT(before["score"].get<int>(), 50);
    // A kill now would leave what the preferences hold already.
    const auto stored = DataInGame::FromText(Preferences::Instance().GetString("data_in_game"));
    ASSERT_TRUE(stored.has_value());
    // The parsed records are const, so a copy is made for Load, which runs before the mode's
    // record is looked up. Reading them before Restart matters: a save made while shutting down
    // could hide that the placement itself stored nothing.
    DataInGame records = *stored;
    records.Load();
    EXPECT_EQ(records.FindDataMode(GameMode::CLASSIC)->currentScore, before["score"].get<int>());
    Restart();
    Start();
    EXPECT_EQ(Dump()["score"], before["score"]);
    EXPECT_EQ(Dump()["best"], before["best"]);
    EXPECT_EQ(Dump()["board"], before["board"]);
}

TEST_F(GameFlowTest, UnreadableResumeTextIsKeptAsideAndTheGameStartsAfresh) {
    SkipTutorial();
    // Seeded before the launch, because the launch is what reads the text, finds it unreadable and
    // copies it under the ".bad" key.
    SeedPreference("data_in_game", "{not json");
    Launch();
    EXPECT_EQ(Preferences::Instance().GetString("data_in_game.bad"), "{not json");
    EXPECT_EQ(Game().GetDataInGame().dataGameModes.size(), 3u);
    Start();
    EXPECT_EQ(Occupied(), 0);
}

}  // namespace
