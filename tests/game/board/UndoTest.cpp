// Undo of a plain placement, of a placement that cleared lines, and of a booster's removal.
#include "game/modes/BoosterManager.h"
#include "game/support/GameFixture.h"

#include <nlohmann/json.hpp>

using lattix::testing::GameFixture;

namespace {

// Each test starts in a running game and sets its own board or tray.
class UndoTest : public GameFixture {
protected:
    void SetUp() override {
        SkipTutorial();
        Launch();
        Start();
    }
};

// Undo takes back the three blocks and returns the dealt tray, but the 3 points stay. It also uses
// up its step, so with one placement made there is nothing left to undo.
TEST_F(UndoTest, UndoOfAPlainPlacementHidesThePieceAndGivesTheTrayBack) {
    Deal({3, 5, 0});
    ASSERT_EQ(Run("place 0 4 4"), 0) << lastScriptMessage_;
    ASSERT_TRUE(Play().CanUndo());
    Play().Undo();
    Frames(2);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{3, 5, 0}));
    EXPECT_EQ(Game().CurrentScore(), 3) << "undo leaves the score";
    EXPECT_TRUE(Game().GetCurrentDataMode()->blocksModeIndex.empty());
    EXPECT_FALSE(Play().CanUndo());
}

// The block at (0, 0) fills the row and scores 1 + 10 = 11. Undo returns to the board before the
// drop, so 9 cells come back and not 10: the placed block is in the tray again and (0, 0) is free.
TEST_F(UndoTest, UndoAfterAClearBringsTheClearedLineBack) {
    Occupy(RowExcept(0, {0}));
    Deal({0, 1, 2});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    ASSERT_EQ(Occupied(), 0);
    Play().Undo();
    Frames(2);
    EXPECT_EQ(Occupied(), 9);
    EXPECT_TRUE(Cell(0, 0).CanPlace());
    EXPECT_FALSE(Cell(0, 9).CanPlace());
    EXPECT_EQ(Game().GetCurrentDataMode()->blocksModeIndex.size(), 9u);
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{0, 1, 2}));
    EXPECT_EQ(Game().CurrentScore(), 11);
}

// A booster's removal is an undo step as well, though no piece was placed. The booster is chosen,
// aimed at a cell and completed, in that order.
TEST_F(UndoTest, UndoOfAHammerBlowShowsTheCellAgainAndKeepsTheTray) {
    Occupy({{3, 3}, {3, 4}});
    Deal({4, 4, 4});
    BoosterManager& boosters = *BoosterManager::Instance();
    boosters.OnEventUseBooster(static_cast<int>(BoosterType::ONE_BLOCK_DESTROY));
    ASSERT_TRUE(boosters.ActiveEffectBooster(&Cell(3, 3)));
    boosters.CompleteUsedBooster();
    EXPECT_FALSE(Cell(3, 3).CanPlace()) << "the block goes when the blow lands";
    // Long enough for the blow to land; until then the cell counts as taken.
    Seconds(0.35);
    EXPECT_TRUE(Cell(3, 3).CanPlace());
    EXPECT_FALSE(Cell(3, 3).BlockShown());
    // The block that is left, at row 3, column 4: 3 * 10 + 4 = 34.
    EXPECT_EQ(Game().GetCurrentDataMode()->blocksModeIndex, (std::vector<int>{34}));
    Play().Undo();
    Frames(2);
    EXPECT_FALSE(Cell(3, 3).CanPlace());
    EXPECT_TRUE(Cell(3, 3).BlockShown());
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{4, 4, 4}));
    EXPECT_EQ(Game().GetCurrentDataMode()->blocksModeIndex.size(), 2u);
}

// Five placements leave four steps. The tray has three slots, so a second deal is needed to get
// past the limit, and single blocks spread over two rows complete no line that would disturb the
// count.
TEST_F(UndoTest, AtMostFourStepsAreKept) {
    Deal({0, 0, 0});
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Run("place " + std::to_string(i) + " 0 " + std::to_string(2 * i)), 0);
    Deal({0, 0, 0});
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Run("place " + std::to_string(i) + " 5 " + std::to_string(2 * i)), 0);
    EXPECT_EQ(Game().GetCurrentDataMode()->dataPlacePieces.size(), 4u);
}

}  // namespace
