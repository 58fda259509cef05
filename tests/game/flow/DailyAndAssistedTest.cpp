// The daily challenge beside the three modes, and games helped by the best-move hint.
#include "game/support/GameFixture.h"

#include "game/rules/DailyGame.h"
#include "game/rules/RulesHash.h"
#include "platform/services/Clock.h"

using lattix::testing::GameFixture;
using platform::Clock;
using platform::Preferences;

namespace {

const rules::CivilDate kChristmasEve{2026, 12, 24};

// Seconds for an hour of a civil date; hour 10 adds 36000. It reads as that local hour because the
// fixture sets the clock's offset to 0, whatever the machine's time zone.
int64_t At(rules::CivilDate date, int hour) {
    return rules::DaysFromCivil(date) * 86400 + hour * 3600;
}

class DailyAndAssistedTest : public GameFixture {
  protected:
    DailyAndAssistedTest() {
        Clock::SetFixedOffset(0);
        Clock::SetFixedNow(At(kChristmasEve, 10));
    }
    // The fixed time and offset are static state, so they are cleared here or they would carry
    // over into later tests of the same process.
    ~DailyAndAssistedTest() override {
        Clock::SetFixedNow(std::nullopt);
        Clock::SetFixedOffset(std::nullopt);
    }
    void StartDaily() { ASSERT_EQ(Run("start daily"), 0) << lastScriptMessage_; }
    // The first piece of the tray that fits, as near the middle of the board as it fits (a drop
    // near the bottom edge would need the finger below the screen).
    void PlaceFirstFit() {
        std::vector<rules::Placement> spots;
        for (int slot = 0; slot < 3; ++slot) {
            // A slot without a fit is skipped, which also keeps min_element below from returning
            // the end of an empty list.
            if (Game().Rules().FitCount(slot, 100, &spots) == 0) continue;
            // Counts rows plus columns from row 5, column 4: a spot at 3,6 is 2 + 2 = 4 away.
            auto far = [](const rules::Placement& p) {
                return std::abs(p.row - 5) + std::abs(p.col - 4);
            };
            const auto spot =
                std::min_element(spots.begin(), spots.end(),
                                 [&](const auto& a, const auto& b) { return far(a) < far(b); });
            // A refused drop leaves the move count alone, so comparing it before and after shows
            // whether the piece landed. The fatal assertions end just this helper; the calling
            // test goes on.
            const int moves = Rules().moves;
            PlaceAt(slot, spot->row, spot->col);
            ASSERT_EQ(Rules().moves, moves + 1)
                << "the drop at " << spot->row << "," << spot->col << " placed nothing";
            return;
        }
        FAIL() << "nothing fits";
    }
    const rules::PieceCatalog& Catalog() { return Game().Catalog(); }
};

TEST_F(DailyAndAssistedTest, TheDailyGameIsDealtTheDaysPiecesAndResumesFromItsOwnRecord) {
    SkipTutorial();
    Launch();
    // Taken before the daily game starts, so the comparison after two placements shows that they
    // were not written into the modes' record.
    const std::string modesBefore = Preferences::Instance().GetString("data_in_game");
    StartDaily();
    EXPECT_TRUE(Game().IsDaily());
    EXPECT_EQ(Game().GetGameMode(), GameMode::CLASSIC);
    // A fresh game built from the same catalogue and date must hold the same tray, which is how
    // the test knows the deal comes from the day.
    EXPECT_EQ(Rules().position.tray, rules::DailyGame(Catalog(), kChristmasEve, 0).position.tray);
    PlaceFirstFit();
    PlaceFirstFit();
    const uint64_t hash = rules::HashState(Rules());
    EXPECT_EQ(Preferences::Instance().GetString("data_in_game"), modesBefore)
        << "the modes' records stay as they were";

    Restart();
    StartDaily();
    Frames(2);
    EXPECT_EQ(rules::HashState(Rules()), hash)
        << "board, tray, score and the day's stream come back";
    // The two placements made before the restart are still in the log, and the attempt count below
    // stays 1: resuming is not a second attempt.
    EXPECT_EQ(Game().GameLog().actions.size(), 2u);
    ASSERT_NE(Game().Daily().Day(kChristmasEve), nullptr);
    EXPECT_EQ(Game().Daily().Day(kChristmasEve)->attempts, 1);

    // The classic game is a game of its own.
    Game().SetGameMode(GameMode::CLASSIC);
    Game().PlayGame();
    Seconds(0.1);
    EXPECT_FALSE(Game().IsDaily());
    // Zero moves shows that classic did not pick up the daily game's two placements.
    EXPECT_EQ(Rules().moves, 0);
}

TEST_F(DailyAndAssistedTest, ANewDayEndsYesterdaysGameWhereItStoodAndDealsTodaysPieces) {
    SkipTutorial();
    Launch();
    StartDaily();
    PlaceFirstFit();
    const int yesterdaysScore = Rules().score;
    Game().GoHome();
    Frames(2);

    // From 10:00 on the 24th to 9:00 on the 25th is 23 hours, so it is the change of date that
    // ends the old game, not a full day passing.
    Clock::SetFixedNow(At({2026, 12, 25}, 9));
    StartDaily();
    EXPECT_EQ(Rules().position.tray, rules::DailyGame(Catalog(), {2026, 12, 25}, 0).position.tray);
    const DailyDay* eve = Game().Daily().Day(kChristmasEve);
    ASSERT_NE(eve, nullptr);
    EXPECT_TRUE(eve->finished);
    EXPECT_EQ(eve->score, yesterdaysScore);
    PlaceFirstFit();
    // One placement on the 24th and one on the 25th make the streak 2, although the first day's
    // game was cut short.
    EXPECT_EQ(Game().Daily().Streak({2026, 12, 25}), 2);
}

TEST_F(DailyAndAssistedTest, AfterTheCountedAttemptTheDaysGamesArePractice) {
    SkipTutorial();
    Launch();
    StartDaily();
    PlaceFirstFit();
    Game().GameOver();
    Seconds(0.5);
    EXPECT_TRUE(Game().LastFinishedGame().daily);
    EXPECT_FALSE(Game().LastFinishedGame().practice);
    EXPECT_EQ(Game().LastFinishedGame().log.actions.size(), 1u)
        << "the finished game's log outlives the next game";
    EXPECT_EQ(Game().Daily().ShareText(kChristmasEve),
              "Lattix daily 2026-12-24: " + std::to_string(Game().LastFinishedGame().score) +
                  " \u2014 1 move");

    ASSERT_EQ(Run("click GameOverReplay\nwait 0.5"), 0) << lastScriptMessage_;
    EXPECT_EQ(Rules().position.tray, rules::DailyGame(Catalog(), kChristmasEve, 0).position.tray)
        << "the same deals";
    // Two placements here against one in the counted game: had practice overwritten the day's
    // result, its moves would read 2 instead of 1.
    PlaceFirstFit();
    PlaceFirstFit();
    Game().GameOver();
    Seconds(0.5);
    EXPECT_TRUE(Game().LastFinishedGame().practice);
    EXPECT_EQ(Game().Daily().Day(kChristmasEve)->moves, 1) << "the counted result stays";
}

TEST_F(DailyAndAssistedTest, AnAssistedGameRaisesNoBestMakesNoAchievementProgressAndStaysAssisted) {
    SkipTutorial();
    Launch();
    Start();
    // A best of 3 is low enough for two placements to beat, so a best that stays at 3 is due to
    // the assisted mark. The assertion on the score below confirms it was beaten.
    Change([](rules::GameState& s) { s.best = 3; });
    EXPECT_FALSE(Game().IsAssisted());
    Game().MarkAssisted();
    EXPECT_TRUE(Game().IsAssisted());
    Restart();
    Start();
    EXPECT_TRUE(Game().IsAssisted()) << "kept with the resume record";
    PlaceFirstFit();
    PlaceFirstFit();
    ASSERT_GT(Rules().score, 3);
    EXPECT_EQ(Rules().best, 3);

    // Both counters are read before the game ends, since the test compares how they move: games
    // played goes up by one while counted games stays put.
    const int counted = Game().CountedGames();
    const int games = Game().GameCount();
    Game().GameOver();
    Seconds(0.5);
    EXPECT_TRUE(Game().LastFinishedGame().assisted);
    EXPECT_EQ(Game().GameCount(), games + 1) << "the game was played";
    EXPECT_EQ(Game().CountedGames(), counted) << "but counts for no achievement";
    EXPECT_EQ(Game().BestScore(), 3);
    EXPECT_FALSE(Game().IsAssisted()) << "the next game starts unassisted";
}

}  // namespace
