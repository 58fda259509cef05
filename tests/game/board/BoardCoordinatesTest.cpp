// World positions to grid coordinates, for boards whose rows run up or down.
#include <gtest/gtest.h>

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

// Lays out 10 by 10 cells from (2, 1), with columns 0.5 apart and rows rowStep apart; a negative
// step makes rows run down. They are appended row by row, so the cell at r, c has index r * 10 +
// c.
BoardContainer* MakeBoard(World& world, float rowStep) {
    GameObject* root = world.CreateGameObject("Board");
    auto* board = root->AddComponent<BoardContainer>();
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            GameObject* go = world.CreateGameObject("Cell", &root->transform());
            go->transform().SetLocalPosition({2.f + c * 0.5f, 1.f + r * rowStep, 0});
            auto* cell = go->AddComponent<BlockBoard>();
            // On a cell x is the row and y the column, the reverse of the world axes used for its
            // position.
            cell->x = r;
            cell->y = c;
            board->blocks.emplace_back(cell);
        }
    }
    return board;
}

class BoardCoordinates : public ::testing::TestWithParam<float> {};

TEST_P(BoardCoordinates, SnapsToTheNearestCellWhicheverWayRowsRun) {
    World world;
    const float rowStep = GetParam();
    BoardContainer* board = MakeBoard(world, rowStep);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const Vector3 centre{2.f + c * 0.5f, 1.f + r * rowStep, 0};
            // Both shifts are 0.4 of a cell, just under the half where rounding would change
            // cells. With a step of -0.5, row 3 has its centre at -0.5 and is nudged to -0.7,
            // which is 3.4 steps from row 0 and gives 3.
            const Vector3 nudged = centre + Vector3{0.2f, 0.4f * rowStep, 0};
            EXPECT_EQ(board->GetBoardX(nudged), r);
            EXPECT_EQ(board->GetBoardY(nudged), c);
        }
    }
    // Exactly half a cell left of the first column's centre is column 0; a hair further is -1.
    EXPECT_EQ(board->GetBoardY({2.f - 0.25f, 1, 0}), 0);
    // That is -0.5002 of a column, which rounds to -1 and is not cut off at 0.
    EXPECT_EQ(board->GetBoardY({2.f - 0.2501f, 1, 0}), -1);
    EXPECT_EQ(board->GetBoardX({2, 1.f + 10 * rowStep, 0}), 10) << "not clamped";
}

INSTANTIATE_TEST_SUITE_P(RowDirections, BoardCoordinates, ::testing::Values(0.5f, -0.5f),
                         [](const auto& info) { return info.param > 0 ? "RowsUp" : "RowsDown"; });

}  // namespace
