// Placements per second of wall time when autoplay plays the classic game headless, as the
// automation scripts do: each placement is a real drag (about 20 frames) and the pause that lets
// the board clear and the dealer's fit test run (0.6 s of game time), at 60 frames per game
// second. A game that ends is started again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

using namespace platform;

namespace {

// A classic game, tutorial done, in a data folder of its own; nothing leaves this machine.
class BenchGame {
  public:
    BenchGame() {
        Log::SetStderrEnabled(false);
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets");
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lattix-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        Preferences prefs;
        prefs.Open(folder_ / "prefs.sqlite");
        prefs.SetString("game_settings", R"({"tutorialClassic":false,"fillTimer":0.0})");
        prefs.Close();
        GameSession::Options o;
        o.dataDir = folder_;
        o.seed = 5;
        o.screenWidth = 270;
        o.screenHeight = 480;
        o.withSound = false;
        o.settingOverrides = {"app_config.url=http://127.0.0.1:9/config.json",
                              "app_config.retry_seconds=0"};
        session_ = std::make_unique<GameSession>(o);
        Frames(2);
        // Started as a script starts it: through the menu, which then fades out.
        ScriptRunner start(scene(), {});
        start.LoadText("start classic\nwait 0.3\n");
        while (start.BeforeFrame()) world().Frame(1.0 / 60.0);
    }
    ~BenchGame() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    GameScene& scene() { return session_->scene(); }
    World& world() { return session_->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Frame(1.0 / 60.0);
    }
    void Occupy(int row, int col) {
        BlockBoard* cell = scene().board->VisibleBlock(row * 10 + col, true);
        scene().playManager->SetGrid(row, col, cell);
    }
    void Deal(std::array<int, 3> ids) {
        scene().pieceManager->DestroyPiecesInGame();
        scene().pieceManager->CreateNewPieces(false, ids);
        scene().pieceManager->CheckPieceCanPlaceBoard();
        Frames(12);
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<GameSession> session_;
};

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
            if (auto* popups = Quillon::Common::PopupManager::Exists()
                                   ? Quillon::Common::PopupManager::Instance()
                                   : nullptr) {
                while (popups->CloseActivePopup()) {
                }
            }
            game.scene().gameManager->ReplayGame();
            game.Frames(12);
            watch.Reset();
            ++games;
        }
    }
    state.counters["placements_per_s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
    state.counters["placements"] = static_cast<double>(placements);
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_AutoplayPlacements)->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
