// The tray: classic deals and refills, a resumed tray, the one-placement hint and the end of a game.
#include "game/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include "game/board/SpriteManager.h"

using lattix::testing::GameFixture;

namespace {

class DealerTest : public GameFixture {
protected:
    void SetUp() override { SkipTutorial(); }
};

TEST_F(DealerTest, ClassicDealRefillsOnlyAfterTheThirdPlacement) {
    Launch();
    Start();
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{-1, 0, 0}));
    ASSERT_EQ(Run("place 1 0 2"), 0) << lastScriptMessage_;
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{-1, -1, 0}));
    ASSERT_EQ(Run("place 2 0 4"), 0) << lastScriptMessage_;
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(Dump()["tray"][slot], -1) << slot;
    EXPECT_EQ(Game().GetCurrentDataMode()->pieces, Dealer().TrayIds());
}

TEST_F(DealerTest, ResumedTrayKeepsItsEmptySlotAndCountsItAsUsed) {
    Launch();
    Game().SetGameMode(GameMode::CLASSIC);
    Game().GetCurrentDataMode()->pieces = {5, -1, 7};
    Game().PlayGame();
    Seconds(0.1);
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{5, -1, 7}));
    EXPECT_EQ(Dealer().countPieceOnBoard, 1);
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{-1, -1, 7}));
    ASSERT_EQ(Run("place 2 2 0"), 0) << lastScriptMessage_;
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(Dump()["tray"][slot], -1);
}

TEST_F(DealerTest, TrayOfOnlyZeroAndEmptySlotsCountsAsNoTray) {
    Launch();
    Game().SetGameMode(GameMode::CLASSIC);
    Game().GetCurrentDataMode()->pieces = {0, -1, 0};
    Game().PlayGame();
    Frames(2);
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(Dump()["tray"][slot], -1) << "a fresh deal fills every slot";
}

TEST_F(DealerTest, HintShowsTheOnlyPlacementOfTheOnlyFittingPiece) {
    Launch();
    Start();
    // Everything occupied except a 2 x 2 hole at the top right, and one lone free cell.
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) cells.insert({r, c});
    for (auto hole : {std::pair{8, 8}, {8, 9}, {9, 8}, {9, 9}, {0, 0}}) cells.erase(hole);
    Occupy(cells);
    Deal({9, 10, 10});  // the 2 x 2 square fits once; the 3 x 3 squares nowhere
    EXPECT_EQ(Dump()["selectable"], (nlohmann::ordered_json{true, false, false}));
    for (auto [r, c] : {std::pair{8, 8}, {8, 9}, {9, 8}, {9, 9}}) {
        EXPECT_TRUE(Cell(r, c).blockNotify->gameObject().activeSelf()) << r << "," << c;
    }
    EXPECT_FALSE(Cell(0, 0).blockNotify->gameObject().activeSelf());
}

TEST_F(DealerTest, NoHintWhenTwoPiecesFit) {
    Launch();
    Start();
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) cells.insert({r, c});
    cells.erase({9, 9});
    Occupy(cells);
    Deal({0, 0, 10});
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(Board().GetAllBlocks()[i]->blockNotify->gameObject().activeSelf());
}

TEST_F(DealerTest, NothingFitsGreysTheTrayAndSweepsTheBoardIntoTheGameOverProcess) {
    Launch();
    Start();
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 2 == 0) cells.insert({r, c});
    Occupy(cells);  // a checkerboard: nothing larger than one block fits
    NoBoostersLeft();
    Deal({1, 2, 9});
    EXPECT_EQ(Dump()["selectable"], (nlohmann::ordered_json{false, false, false}));
    Seconds(0.35);  // the decision 0.3 s after the fit test
    EXPECT_TRUE(Dealer().IsGameOverRunning());
    // 50 occupied cells greyed one wait of 0.02 s apart (two frames at 60 fps), then the
    // hand-over 0.2 s later.
    Seconds(50 * 2 / 60.0 + 0.3);
    EXPECT_TRUE(Game().GetCurrentDataMode()->freeReviveUsed);
    const platform::SpritePtr grey = SpriteManager::Instance()->Greyed();
    for (auto [r, c] : cells) EXPECT_EQ(Cell(r, c).block->sprite(), grey) << r << "," << c;
}

}  // namespace
