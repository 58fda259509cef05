/*
 * Brings up a running classic game and lets a benchmark put it into a chosen position. The
 * constructor writes the settings, builds the session on the same folder and plays a short script
 * through the menu. After that, Set replaces the rules state and the tray, and Frames steps the
 * world by sixtieths of a second.
 */
#pragma once
// The game the benchmarks measure: a classic game, tutorial done, in a data folder of its own;
// nothing leaves this machine.
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ScriptRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"

namespace bench {

class BenchGame {
  public:
    explicit BenchGame(int screenWidth = 270, int screenHeight = 480) {
        platform::Log::SetStderrEnabled(false);
        // The first parent_path drops the file name and the next two leave support and bench, so
        // moving this header to another depth breaks the asset path.
        platform::Resources::SetRoot(
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets");
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lattix-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, hence the mutable string.
        folder_ = ::mkdtemp(pattern.data());
        platform::Preferences prefs;
        prefs.Open(folder_ / "prefs.sqlite");
        prefs.SetString("game_settings", R"({"tutorialClassic":false,"fillTimer":0.0})");
        prefs.Close();
        GameSession::Options o;
        o.dataDir = folder_;
        o.seed = 5;
        o.screenWidth = screenWidth;
        o.screenHeight = screenHeight;
        o.withSound = false;
        o.settingOverrides = {
            "app_config.url=http://127.0.0.1:9/config.json", "app_config.retry_seconds=0",
            "sdk.config_url=http://127.0.0.1:9/sdk.json",    "sdk.retry_seconds=0",
            "consent.eea_url=http://127.0.0.1:9/eea",        "consent.setting=NotRequired"};
        session_ = std::make_unique<GameSession>(o);
        Frames(2);
        // Started as a script starts it: through the menu, which then fades out.
        ScriptRunner start(scene(), {});
        // Frames run until BeforeFrame returns false; the wait of 0.3 s is about 18 of them.
        start.LoadText("start classic\nwait 0.3\n");
        while (start.BeforeFrame()) world().Frame(1.0 / 60.0);
    }
    ~BenchGame() {
        // The session goes first, while its data folder still exists. The error_code overload
        // keeps a failed removal from throwing out of the destructor.
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    GameScene& scene() { return session_->scene(); }
    platform::World& world() { return session_->world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Frame(1.0 / 60.0);
    }
    // The running game with these cells taken and these pieces (-1 empty) in the tray.
    void Set(const std::vector<std::pair<int, int>>& cells, std::array<int, 3> ids) {
        rules::GameState state = scene().gameManager->Rules().state();
        // The bits are ORed into the current position, so cells taken before the call stay taken.
        for (auto [row, col] : cells) state.position.cells |= rules::CellBit(rules::CellIndex(row, col));
        for (size_t i = 0; i < 3; ++i) state.position.tray[i] = {ids[i], 0};
        scene().gameManager->LoadRulesState(std::move(state));
        scene().playManager->ShowRules();
        Frames(12);
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace bench
