// The fit test of a full tray on a half-filled board: for each dealt piece, where on the board it
// fits (at most two placements are looked for), as the dealer runs it after every change.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <random>

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ScriptRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "support/BenchGame.h"

using namespace platform;

namespace {

using bench::BenchGame;

// Fifty cells taken at random (always the same ones).
std::vector<std::pair<int, int>> HalfFill() {
    std::vector<int> cells(100);
    for (int i = 0; i < 100; ++i) cells[static_cast<size_t>(i)] = i;
    std::shuffle(cells.begin(), cells.end(), std::mt19937(2024));
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < 50; ++i) out.push_back({cells[i] / 10, cells[i] % 10});
    return out;
}

void BM_FitTestOfTray(benchmark::State& state, std::array<int, 3> tray) {
    BenchGame game;
    game.Set(HalfFill(), tray);
    std::array<Piece*, 3> pieces{};
    for (size_t i = 0; i < 3; ++i)
        pieces[i] = game.scene().pieceManager->GetPiecesInGame()[i].get();
    int fits = 0;
    for (auto _ : state) {
        fits = 0;
        for (Piece* piece : pieces) fits += piece->CheckPieceCanPlaceBoard(2) ? 1 : 0;
        benchmark::DoNotOptimize(fits);
    }
    state.counters["piecesThatFit"] = fits;
}
// Small pieces find their two placements early; big ones search the whole board in vain.
BENCHMARK_CAPTURE(BM_FitTestOfTray, single_line3_corner3, std::array<int, 3>{0, 3, 11})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitTestOfTray, line5_square3_corner5, std::array<int, 3>{7, 10, 15})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
