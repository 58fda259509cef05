// Placements per second of wall time when autoplay plays the classic game headless, as the
// automation scripts do: each placement is a real drag (about 20 frames) and the pause that lets
// the board clear and the dealer's fit test run (0.6 s of game time), at 60 frames per game
// second. A game that ends is started again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>

#include <filesystem>
#include <memory>
#include <sstream>

#include "common/framework/PopupManager.h"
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
#include "support/Figures.h"

using namespace platform;

namespace {

using bench::BenchGame;

// Counts the pieces that leave the tray: a slot that held a piece and now holds another or none.
class TrayWatch {
  public:
    explicit TrayWatch(PieceManager& dealer) : dealer_(dealer) { Reset(); }
    void Reset() {
        for (size_t i = 0; i < 3; ++i) held_[i] = dealer_.GetPiecesInGame()[i].get();
    }
    int Left() {
        int left = 0;
        for (size_t i = 0; i < 3; ++i) {
            Piece* now = dealer_.GetPiecesInGame()[i].get();
            left += held_[i] && now != held_[i] ? 1 : 0;
            held_[i] = now;
        }
        return left;
    }

  private:
    PieceManager& dealer_;
    std::array<Piece*, 3> held_{};
};

void BM_AutoplayPlacements(benchmark::State& state) {
    BenchGame game;
    PieceManager& dealer = *game.scene().pieceManager;
    TrayWatch watch(dealer);
    std::ostringstream dumps;
    int64_t placements = 0, games = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ScriptRunner runner(game.scene(), {});
        runner.SetOutput(&dumps);
        runner.LoadText("autoplay 10\n");
        int placed = 0;
        while (runner.BeforeFrame()) {
            game.world().Frame(1.0 / 60.0);
            placed += watch.Left();
        }
        placements += placed;
        if (placed == 0 || dealer.IsGameOverRunning()) {
            // The end of a game: start the next, as the game-over popup's replay does.
            // Not with the back key: the rescue popups refuse it (and swallow it).
            if (Quillon::Common::PopupManager::Exists()) {
                for (auto* popup : Quillon::Common::PopupManager::Instance()->ActivePopups()) {
                    popup->Hide(false);
                }
            }
            game.scene().gameManager->ReplayGame();
            game.Frames(12);
            watch.Reset();
            ++games;
        }
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    bench::Figure("placements_per_s", double(placements) / spent.count());
    state.counters["placements_per_s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
    state.counters["placements"] = static_cast<double>(placements);
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_AutoplayPlacements)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace

LATTIX_BENCH_MAIN();
