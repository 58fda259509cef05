/*
 * Checks the boosters and the undo steps that go with them. Each test builds a small classic
 * board, executes a booster or a placement and compares the state before and after an Undo. A
 * hammer blow or a placement leaves an undo step, while turns and removals leave none. Undo
 * restores the position but not the score, so points once earned stay.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rules::test {
namespace {

// Row 0, the bottom one, lacks just column 3: a single there completes it, and cell 3 is the empty
// cell a hammer must refuse.
constexpr Picture kRowGap = {"..........", "..........", "..........", "..........", "..........",
                             "..........", "..........", "..........", "..........", "###.######"};

TEST(BoostersTest, TheHammerTakesOneOccupiedCellForAPointAndCanBeUndone) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC, kRowGap, {"single", "", ""}));
    EXPECT_FALSE(game.Query(UseBooster{BoosterType::ONE_BLOCK_DESTROY, 3})) << "an empty cell";
    const Outcome out = game.Execute(UseBooster{BoosterType::ONE_BLOCK_DESTROY, 5});
    ASSERT_TRUE(out.applied);
    EXPECT_EQ(out.removed, CellBit(5));
    EXPECT_EQ(game.state().score, 1);
    ASSERT_EQ(game.state().undo.size(), 1u);
    EXPECT_EQ(game.state().undo.back().kind, StepKind::Booster);
    game.Execute(Undo{});
    EXPECT_EQ(game.state().position.cells, Cells(kRowGap));
    EXPECT_EQ(game.state().score, 1) << "undo leaves the score";
}

TEST(BoostersTest, RotationTurnsTheSlotAndRemovalRefillsByTheModesRule) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC, kEmpty, {"line5_horizontal", "single", ""}));
    game.Execute(UseBooster{BoosterType::ROTATE_BLOCK, 0});
    EXPECT_EQ(game.state().position.tray[0].rotation, 1);
    EXPECT_FALSE(game.Fits(0, 0, 0)) << "upright now, it hangs below its anchor";
    // Turned once, the line reaches down from its anchor, so row 4 is the lowest anchor that keeps
    // all five blocks on the board.
    EXPECT_TRUE(game.Fits(0, 4, 0));
    EXPECT_FALSE(game.Query(UseBooster{BoosterType::REMOVE_BLOCK, 2})) << "an empty slot";
    // The single in slot 1 is still there, so the classic rule does not deal yet. Removing that
    // one too empties the tray and brings the deal.
    EXPECT_FALSE(game.Execute(UseBooster{BoosterType::REMOVE_BLOCK, 0}).dealt);
    const Outcome last = game.Execute(UseBooster{BoosterType::REMOVE_BLOCK, 1});
    EXPECT_TRUE(last.dealt);
    EXPECT_EQ(game.state().undo.size(), 0u) << "turns and removals are no undo steps";
}

TEST(UndoTest, UndoOfALineClearGivesBackTheLinesAndThePiece) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC, kRowGap, {"single", "square2", ""}));
    const GameState before = game.state();
    game.Execute(Place{0, 0, 3});
    ASSERT_EQ(game.state().position.cells, Bits{0});
    game.Execute(Undo{});
    // Comparing whole positions covers the tray as well as the cells, so the single is back in its
    // slot.
    EXPECT_EQ(game.state().position, before.position);
    // One point for the placed block and ten for the cleared row.
    EXPECT_EQ(game.state().score, 11);
    EXPECT_FALSE(game.CanUndo());
}

TEST(UndoTest, AtMostFourStepsAreKeptAndTheTutorialKeepsNone) {
    Game game(Catalog(), StateWith(GameMode::CLASSIC, kEmpty, {"single", "single", "single"}));
    for (int i = 0; i < 6; ++i) {
        // Takes the first slot that still holds a piece. Slot 2 needs no test of its own, because
        // a classic tray is dealt anew as soon as all three are used.
        const int slot = game.state().position.tray[0].empty() ? (game.state().position.tray[1].empty() ? 2 : 1) : 0;
        const std::vector<Placement> where = [&] {
            std::vector<Placement> f;
            // The limit of 1 ends the search at the first fit, which is all the placement needs.
            game.FitCount(slot, 1, &f);
            return f;
        }();
        ASSERT_TRUE(game.Execute(Place{slot, where[0].row, where[0].col}).applied);
    }
    // Six steps were made, so the oldest two have been dropped.
    EXPECT_EQ(game.state().undo.size(), kMaxUndoSteps);
    GameState tutorial = Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(3), 0, true);
    Game steps(Catalog(), tutorial);
    steps.Execute(LayOut{0, {Piece("single"), -1, -1}});
    steps.Execute(Place{0, 4, 4});
    EXPECT_FALSE(steps.CanUndo());
    EXPECT_TRUE(steps.state().position.tray[0].empty()) << "a tutorial step ends with its placement";
    steps.Execute(EndTutorial{});
    EXPECT_FALSE(steps.state().tutorial);
    EXPECT_FALSE(steps.CanUndo()) << "the game after the tutorial starts with no steps";
}

}  // namespace
}  // namespace rules::test
