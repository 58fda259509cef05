// One frame of the whole classic scene while a piece is held over the board: the preview is
// rebuilt every frame (and, on the filled board, three full rows light up under it). A frame at
// 60 per second on a phone has about 16.7 ms; the game's share of it should stay under 1%.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ScriptRunner.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "support/BenchGame.h"

using namespace platform;

namespace {

using bench::BenchGame;

Vector2 ToScreen(Vector3 world) {
    return Camera::main()->WorldToScreenPoint(world).xy();
}

// Where the finger goes so that the held piece's anchor block lies on the cell.
Vector2 FingerFor(Piece& piece, BlockBoard& cell) {
    return ToScreen(cell.transform().position() + piece.nearestBlockOffset - Vector3{0, 3, 0});
}

void BM_DragFrame(benchmark::State& state) {
    BenchGame game;
    const bool filled = state.range(0) != 0;
    std::vector<std::pair<int, int>> cells;
    if (filled) {
        // Rows 0-2 full but for columns 3-5, rows 3-4 half full: the square fills three rows.
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 10; ++col) {
                const bool gap = row < 3 ? (col >= 3 && col <= 5) : (col % 2 == 0);
                if (!gap) cells.push_back({row, col});
            }
        }
    }
    game.Set(cells, {10, 7, 15});  // square3, line5, corner5
    Piece& piece = *game.scene().pieceManager->GetPiecesInGame()[0];
    BoardContainer& board = *game.scene().board;
    // The square's anchor is its top left block: on (2, 3) it covers rows 0-2, columns 3-5.
    const Vector2 a = FingerFor(piece, *board.GetBlockByXY(2, 3));
    const Vector2 b = FingerFor(piece, *board.GetBlockByXY(filled ? 2 : 6, filled ? 3 : 4));
    Input::QueuePointerDown(ToScreen(piece.transform().position()));
    game.Frames(1);
    Input::QueuePointerMove(a);
    game.Frames(15);  // the piece grows to board size
    if (!game.scene().playManager->SelectedPiece())
        state.SkipWithError("the piece was not picked up");
    bool toA = false;
    for (auto _ : state) {
        // A finger never holds perfectly still; on the filled board it wobbles within the cell.
        const Vector2 target = toA ? a : b + Vector2{filled ? 1.f : 0.f, 0};
        toA = !toA;
        Input::QueuePointerMove(target);
        game.world().Frame(1.0 / 60.0);
    }
    int lit = 0;
    for (auto& cell : board.GetBlocks()) lit += cell->HighLight() ? 1 : 0;
    state.counters["litCells"] = lit;
    state.counters["previewCells"] = static_cast<double>(piece.blocksOnBoard.size());
    state.counters["canPlace"] = piece.CanPlacePiece();
}
// The same scene with no piece held: what the drag adds is the difference.
void BM_IdleFrame(benchmark::State& state) {
    BenchGame game;
    game.Set({}, {10, 7, 15});
    for (auto _ : state) game.world().Frame(1.0 / 60.0);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_DragFrame)->ArgName("filledBoard")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
