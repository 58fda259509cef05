#pragma once
// A whole game, headless, in a fresh data folder: the real scene, the real input path.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/BoosterManager.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ScriptRunner.h"
#include "game/scene/automation/StateDump.h"
#include "platform/services/Preferences.h"
#include "platform/services/Resources.h"
#include "platform/services/Settings.h"
#include "platform/services/Log.h"
#include "platform/services/TempFolder.h"

namespace lattix::testing {

class GameFixture : public ::testing::Test {
public:
    static std::set<std::pair<int, int>> RowExcept(int row, std::set<int> freeCols) {
        std::set<std::pair<int, int>> out;
        for (int c = 0; c < 10; ++c)
            if (!freeCols.count(c)) out.insert({row, c});
        return out;
    }
    static std::set<std::pair<int, int>> ColumnExcept(int col, std::set<int> freeRows) {
        std::set<std::pair<int, int>> out;
        for (int r = 0; r < 10; ++r)
            if (!freeRows.count(r)) out.insert({r, col});
        return out;
    }

protected:
    GameFixture() {
        platform::Resources::SetRoot(LATTIX_SOURCE_ASSETS);
        platform::Log::SetStderrMinimumLevel(platform::LogLevel::Warning);
    }
    ~GameFixture() override {
        session_.reset();
        platform::Resources::SetRoot({});
    }

    // Writes preference values before the game starts (as an earlier run would have).
    void SeedPreference(const std::string& key, const std::string& value) {
        platform::Preferences& prefs = platform::Preferences::Instance();
        if (prefs.IsOpen()) prefs.Close();
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetString(key, value);
        prefs.Flush();
        prefs.Close();
    }
    void SkipTutorial() { SeedPreference("game_settings", R"({"tutorialClassic":false,"fillTimer":0.0})"); }

    // Small pictures keep the art cheap; a size of the test's choice shows a layout there.
    void Launch(uint64_t seed = 7, int width = 270, int height = 480) {
        GameSession::Options o;
        o.dataDir = temp_.path();
        o.seed = seed;
        o.screenWidth = width;
        o.screenHeight = height;
        o.withSound = withSound_;
        o.offline = true;
        session_ = std::make_unique<GameSession>(o);
        Frames(2);
    }
    void Restart(uint64_t seed = 8) {
        session_.reset();
        Launch(seed);
    }
    void Start(GameMode mode = GameMode::CLASSIC) {
        Game().SetGameMode(mode);
        Game().PlayGame();
        Seconds(0.1);  // the board measures the piece scale 0.04 s after set-up
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->world().Frame(1.0 / 60.0);
    }

    // Frames until the predicate holds. The ad stand-in and the transfers work on threads of their
    // own, so the bound is on the real clock and an idle frame yields a moment.
    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 20) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Runs a script to its end; returns its exit code.
    int Run(const std::string& script) {
        ScriptRunner runner(session_->scene(), {});
        std::ostringstream out;
        runner.SetOutput(&out);
        runner.LoadText(script);
        for (int guard = 0; guard < 200000 && runner.BeforeFrame(); ++guard) Frames(1);
        lastScriptMessage_ = runner.message();
        return runner.exitCode();
    }
    nlohmann::ordered_json Dump() { return StateDump::Capture(session_->scene()); }

    GameManager& Game() { return *session_->scene().gameManager; }
    PlayManager& Play() { return *session_->scene().playManager; }
    PieceManager& Dealer() { return *session_->scene().pieceManager; }
    BoardContainer& Board() { return *session_->scene().board; }
    BlockBoard& Cell(int row, int col) { return *Board().GetBlockByXY(row, col); }

    // Changes the running game's state as a resumed game would bring it, and shows it.
    void Change(const std::function<void(rules::GameState&)>& change) {
        rules::GameState state = Game().Rules().state();
        change(state);
        Game().LoadRulesState(std::move(state));
        Play().ShowRules();
    }
    // Points as if scored in play; the displays follow.
    void AddPoints(int points) {
        Change([points](rules::GameState& s) {
            s.score += points;
            s.best = std::max(s.best, s.score);
        });
    }
    // Occupies cells as a resumed board would show them.
    void Occupy(const std::set<std::pair<int, int>>& cells) {
        Change([&](rules::GameState& s) {
            for (auto [r, c] : cells) s.position.cells |= rules::CellBit(r * 10 + c);
        });
    }
    // Replaces the tray by these templates (-1 empty) and lets the fit test run.
    void Deal(std::array<int, 3> ids) {
        Change([&](rules::GameState& s) {
            for (size_t i = 0; i < 3; ++i) s.position.tray[i] = {ids[i], 0};
        });
        Seconds(0.2);
    }
    // A placement through the real input path: the piece of `slot` dragged so that its anchor block
    // lands on (row, col).
    void PlaceAt(int slot, int row, int col) {
        ASSERT_EQ(Run("place " + std::to_string(slot) + " " + std::to_string(row) + " " + std::to_string(col)), 0)
            << lastScriptMessage_;
    }
    // The player has no booster to spend in this game (no stock, no videos left), so a board on
    // which nothing fits goes straight to the end.
    void NoBoostersLeft() {
        for (HintInfor& hint : BoosterManager::Instance()->hintInfors) {
            hint.current = 0;
            hint.adsCanGet = 0;
        }
    }
    // The rules' state of the running game.
    const rules::GameState& Rules() { return Game().Rules().state(); }
    int Occupied() {
        int n = 0;
        for (int i = 0; i < 100; ++i) n += Board().GetAllBlocks()[static_cast<size_t>(i)]->CanPlace() ? 0 : 1;
        return n;
    }

    // An offline session overrides process-wide settings; later tests in the program get them back.
    struct OfflineSettingsRestored {
        std::vector<std::pair<std::string, nlohmann::json>> old;
        OfflineSettingsRestored() {
            for (const std::string& o : GameSession::OfflineSettings()) {
                const std::string key = o.substr(0, o.find('='));
                old.emplace_back(key, platform::Settings::Instance().Get(key));
            }
        }
        ~OfflineSettingsRestored() {
            for (const auto& [key, value] : old) platform::Settings::Instance().ApplyOverride(key + "=" + value.dump());
        }
    } offlineSettingsRestored_;
    platform::testing::TempFolder temp_;
    std::unique_ptr<GameSession> session_;
    bool withSound_ = false;
    std::string lastScriptMessage_;
};

}  // namespace lattix::testing
