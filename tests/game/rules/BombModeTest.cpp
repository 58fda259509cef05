/*
 * Checks the life of a bomb: when one arrives, how its steps run down, and what removes it. The
 * fixture holds a bomb game on a nearly empty board, and PlaceSingle advances it one placement at
 * a time without completing a line. Tests that need a certain bomb or count write it into a copy
 * of the state and Load that before they play. The last test leaves the fixture and goes through
 * many seeds to pin down the draw of the bomb's cell.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rules::test {
namespace {

// A board with room for singles far from anything that could clear.
constexpr Picture kScattered = {"#.........", "..........", "..........", "..........", "..........",
                                "..........", "..........", "..........", "..........", "........#."};

class BombModeTest : public ::testing::Test {
  protected:
    Game game{Catalog(), StateWith(GameMode::BOMB, kScattered, {"single", "single", "single"})};
    // A single on the next free cell of the top rows, which never completes a line.
    Outcome PlaceSingle() {
        // Cells 80 to 99 are rows 8 and 9, counted from the bottom. Leaving out column 9 keeps
        // both rows open, and two rows cannot fill a column. With cell 90 taken from the start,
        // there is room for 17 singles.
        for (int cell = 80; cell < 100; ++cell) {
            if (game.Occupied(cell) || ColumnOf(cell) == 9) continue;
            // Puts an unturned single back into slot 0 before each placement, because in this mode
            // the pieces move up and a random one is dealt. The rest of the state, with its bombs
            // and their count, is carried over.
            game.Load([&] {
                GameState s = game.state();
                s.position.tray[0] = {Piece("single"), 0};
                return s;
            }());
            return game.Execute(Place{0, RowOf(cell), ColumnOf(cell)});
        }
        ADD_FAILURE() << "no free cell";
        return {};
    }
};

TEST_F(BombModeTest, EveryFifthCountedPlacementPutsABombWithNineSteps) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(PlaceSingle().bombsPlaced.empty());
    const Outcome fifth = PlaceSingle();
    ASSERT_EQ(fifth.bombsPlaced.size(), 1u);
    EXPECT_EQ(fifth.bombsPlaced[0].steps, 9);
    EXPECT_TRUE(game.Occupied(fifth.bombsPlaced[0].cell));
    // The count starts again after a bomb, so the second one comes with the tenth placement.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(PlaceSingle().bombsPlaced.empty());
    EXPECT_EQ(PlaceSingle().bombsPlaced.size(), 1u);
}

TEST_F(BombModeTest, ABombGoesOffAtItsNinthPlacementTakingItsCellAndTheGame) {
    GameState s = game.state();
    // Cell 8 is occupied in kScattered, and PlaceSingle stays in the top rows, so nothing clears
    // this bomb before its steps run out.
    s.position.bombs = {{CellIndex(0, 8), 9}};
    game.Load(s);
    for (int i = 0; i < 8; ++i) {
        const Outcome out = PlaceSingle();
        EXPECT_TRUE(out.bombsBlasted.empty());
    }
    const int scoreBefore = game.state().score;
    const Outcome ninth = PlaceSingle();
    ASSERT_EQ(ninth.bombsBlasted, std::vector<int>{CellIndex(0, 8)});
    EXPECT_FALSE(game.Occupied(CellIndex(0, 8)));
    EXPECT_EQ(game.state().score, scoreBefore + 1 + 1) << "the single and the blasted cell";
    EXPECT_TRUE(game.state().lostToBomb);
    EXPECT_TRUE(game.Lost());
    // The fifth of these placements brings a bomb of its own, which may still be there. The list
    // need not be empty; just the blasted cell has to be gone from it.
    for (const Bomb& b : game.state().position.bombs) EXPECT_NE(b.cell, CellIndex(0, 8));
    // Cell (9, 9) is free because PlaceSingle skips column 9, so the board itself does not block
    // that cell.
    EXPECT_FALSE(game.Query(Place{0, 9, 9})) << "no placement once the game is lost";
}

TEST_F(BombModeTest, ALineThroughTheBombOrTheHammerDefusesIt) {
    GameState s = StateWith(GameMode::BOMB,
                            {"..........", "..........", "..........", "..........", "..........",
                             "..........", "..........", "..........", "..........", "B##.######"},
                            {"single", "", ""});
    s.position.bombs = {{0, 3}};
    game.Load(s);
    // The single fills column 3, the one gap in row 0, and the row clears together with the bomb
    // on cell 0.
    const Outcome line = game.Execute(Place{0, 0, 3});
    EXPECT_EQ(line.bombsDefused, std::vector<int>{0});
    EXPECT_TRUE(game.state().position.bombs.empty());
    EXPECT_FALSE(game.state().lostToBomb);

    // Loads the board with its gap again, so that this time the hammer takes the bomb's cell and
    // no line is involved.
    s.position.bombs = {{0, 3}};
    game.Load(s);
    const Outcome hammer = game.Execute(UseBooster{BoosterType::ONE_BLOCK_DESTROY, 0});
    EXPECT_EQ(hammer.bombsDefused, std::vector<int>{0});
    EXPECT_TRUE(game.state().position.bombs.empty());
}

TEST_F(BombModeTest, UndoingThePlacementThatBroughtABombTakesTheBombAwayToo) {
    for (int i = 0; i < 4; ++i) PlaceSingle();
    const Outcome fifth = PlaceSingle();
    ASSERT_EQ(fifth.bombsPlaced.size(), 1u);
    game.Execute(Undo{});
    EXPECT_TRUE(game.state().position.bombs.empty());
    // The count goes back with the board: at 4, the next placement is a fifth one again and brings
    // a bomb.
    EXPECT_EQ(game.state().position.bombCounter, 4);
    for (const Bomb& b : game.state().position.bombs) EXPECT_TRUE(game.Occupied(b.cell));
}

TEST_F(BombModeTest, ARescueTakesEveryBombAndCountsAsTheFirstPlacementOfTheNewCount) {
    GameState s = game.state();
    s.position.bombs = {{CellIndex(0, 8), 4}};
    s.freeReviveUsed = true;
    game.Load(s);
    game.Execute(Rescue{});
    EXPECT_TRUE(game.state().position.bombs.empty());
    // From 1, three placements bring the count to 4 and the fourth brings the next bomb.
    EXPECT_EQ(game.state().position.bombCounter, 1);
}

TEST(BombPlacingTest, TheLastCandidateIsNeverDrawnWhileThereAreTwoOrMore) {
    // With the placed single, two occupied cells: the draw is from [0, 0], always the first.
    for (uint64_t seed = 1; seed < 50; ++seed) {
        GameState s = StateWith(GameMode::BOMB,
                                {"..........", "..........", "..........", "..........", "..........",
                                 "..........", "..........", "..........", "..........", "#........."},
                                {"single", "single", "single"}, seed);
        // One placement short of a bomb, so the single move below is enough to draw one.
        s.position.bombCounter = 4;
        Game game(Catalog(), s);
        // The candidates are cell 0 and the single just placed on cell 55. Leaving out the last
        // one means 55 can never be drawn, whatever the seed.
        const Outcome out = game.Execute(Place{0, 5, 5});
        ASSERT_EQ(out.bombsPlaced.size(), 1u);
        EXPECT_EQ(out.bombsPlaced[0].cell, 0);
    }
}

}  // namespace
}  // namespace rules::test
