/*
 * Follows the timed mode's bar as it drains, fills and drops the blocks, by sending Game small
 * time steps. A test sets up a state, loads it, then alternates commands with ticks and reads the
 * bar and the board. Time passes only through Tick, so the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rules::test {
namespace {

// Seconds a tick: 5 ticks make the tenth of a second a fill takes, and 50 make one second.
constexpr float kStep = 0.02f;

class TimedModeTest : public ::testing::Test {
  protected:
    Game game{Catalog(), StateWith(GameMode::TIMED, kEmpty, {"single", "single", "single"})};
    // Changes only the level and the draining flag; the rest of the running game is loaded back as
    // it was.
    void WithBar(float level, bool draining = true) {
        GameState s = game.state();
        s.bar.level = level;
        s.bar.draining = draining;
        game.Load(s);
    }
    // Returns the outcome of the last tick that filled the bar, or a default one if none did. The
    // bar may fill before the final tick, and later outcomes would otherwise hide it.
    Outcome Ticks(int n) {
        Outcome last;
        for (int i = 0; i < n; ++i) {
            const Outcome out = game.Execute(Tick{kStep});
            if (out.barFull) last = out;
        }
        return last;
    }
};

TEST_F(TimedModeTest, TheBarRunsDownAFiveHundredthASecond) {
    WithBar(0.6f);
    Ticks(50);
    EXPECT_NEAR(game.state().bar.level, 0.6f - 1.f / 500, 1e-5);
    WithBar(0.00001f);
    // One tick drains 0.02 / 500 = 0.00004, more than the 0.00001 left, so the level would go
    // negative if it were not held.
    Ticks(5);
    EXPECT_EQ(game.state().bar.level, 0.f) << "held at zero";
}

TEST_F(TimedModeTest, ATokenFillsATenthOverATenthOfASecondAndACloserOneCutsItShort) {
    WithBar(0.2f);
    game.Execute(FillBar{});
    Ticks(5);
    // A tenth of a second of draining would take 0.0002, well outside the tolerance, so this also
    // shows that the bar does not drain while it fills.
    EXPECT_NEAR(game.state().bar.level, 0.3f, 1e-5);
    EXPECT_FALSE(game.state().bar.filling);

    WithBar(0.2f);
    game.Execute(FillBar{});
    Ticks(2);  // 0.04 s in: 0.24 shown
    game.Execute(FillBar{});
    Ticks(5);
    // The second fill starts from the 0.24 shown and adds 0.1; two full fills would have reached
    // 0.4.
    EXPECT_NEAR(game.state().bar.level, 0.34f, 1e-5) << "the rest of the first fill is lost";
}

TEST_F(TimedModeTest, AFullBarDropsEveryColumnAndClearsTheRowsItCompletes) {
    // Column 0 holds blocks on rows 2, 5 and 9; every other column on row 0 only but column 9.
    GameState s = StateWith(GameMode::TIMED,
                            {"#.........", "..........", "..........", "..........", "#.........",
                             "..........", "..........", "#.........", "..........", ".########."},
                            {"single", "single", "single"});
    s.bar.level = 0.95f;
    s.bar.draining = true;
    // Marks the middle block of column 0, which lands on row 1 above the block from row 2.
    s.position.colour[CellIndex(5, 0)] = 3;
    game.Load(s);
    game.Execute(FillBar{});
    // The fill adds 0.02 a tick: 0.99 after two, and full on the third.
    const Outcome out = Ticks(5);
    ASSERT_TRUE(out.barFull);
    ASSERT_TRUE(out.fell);
    EXPECT_EQ(out.fall[0].rowsBefore, (1u << 2) | (1u << 5) | (1u << 9));
    EXPECT_EQ(out.fall[0].count, 3);
    // Row 0 is column 0's first block plus columns 1..8; column 9 is empty, so nothing clears.
    EXPECT_FALSE(out.clear.any());
    EXPECT_EQ(game.state().position.cells, Cells({"..........", "..........", "..........", "..........",
                                                  "..........", "..........", "..........", "#.........",
                                                  "#.........", "#########."}));
    EXPECT_EQ(game.state().position.colour[CellIndex(1, 0)], 3) << "a block keeps its colour as it falls";
    EXPECT_EQ(game.state().bar.level, 0.f);
}

TEST_F(TimedModeTest, AFallThatCompletesARowClearsAndScoresIt) {
    GameState s = StateWith(GameMode::TIMED,
                            {"..........", "..........", "..........", "..........", "..........",
                             "..........", "..........", "..........", "#####.....", ".....#####"},
                            {"single", "single", "single"});
    game.Load(s);
    // The left half on row 1 drops beside the right half on row 0, completing row 0, which is bit
    // 0 of clear.rows.
    const Outcome out = game.Execute(Fall{});
    EXPECT_EQ(out.clear.rows, 1u);
    EXPECT_EQ(out.clear.points, 10);
    EXPECT_EQ(game.state().position.cells, Bits{0});
}

TEST_F(TimedModeTest, UndoAfterAFallGivesThePieceBackOnceOnly) {
    GameState s = StateWith(GameMode::TIMED, kEmpty, {"line3_vertical", "single", "single"});
    game.Load(s);
    // The upright line hangs from row 9 to row 7, and the fall takes it to rows 2 to 0, so undo
    // cannot simply empty the cells where it was placed.
    game.Execute(Place{0, 9, 4});
    game.Execute(Fall{});
    EXPECT_EQ(Count(game.state().position.cells), 3);
    game.Execute(Undo{});
    EXPECT_EQ(game.state().position.cells, Bits{0}) << "the fallen blocks go with the piece";
    EXPECT_EQ(game.state().position.tray[0].piece, Piece("line3_vertical"));
}

TEST_F(TimedModeTest, ARescueFreezesTheBarAtZeroUntilTheNextToken) {
    WithBar(0.5f);
    GameState s = game.state();
    // Set directly in place of an OfferRescue, since Rescue is refused when nothing was offered.
    s.freeReviveUsed = true;
    game.Load(s);
    game.Execute(Rescue{});
    Ticks(10);
    EXPECT_EQ(game.state().bar.level, 0.f);
    EXPECT_FALSE(game.state().bar.draining);
    game.Execute(FillBar{});
    Ticks(5);
    // The fill starts from zero: the 0.5 from before the rescue does not come back.
    EXPECT_NEAR(game.state().bar.level, 0.1f, 1e-5);
    EXPECT_TRUE(game.state().bar.draining);
}

}  // namespace
}  // namespace rules::test
