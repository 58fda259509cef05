#pragma once
// A headless game for the meta-game: an authored achievement list of the test's own, a save and
// best scores as an earlier run would have left them, a fixed calendar, and taps on interface
// elements through the real input path.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "common/framework/PopupManager.h"
#include "common/presentation/CivilTime.h"
#include "game/menus/ModeIntroPopup.h"
#include "game/meta/AchievementManager.h"
#include "game/modes/DataInGame.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Input.h"
#include "platform/services/Clock.h"
#include "platform/services/Settings.h"

namespace lattix::testing {

class MetaFixture : public GameFixture {
  protected:
    static constexpr int64_t kDay = 86400;

    ~MetaFixture() override {
        session_.reset();
        platform::Clock::SetFixedNow(std::nullopt);
        platform::Clock::SetFixedOffset(std::nullopt);
    }

    // The local calendar stands at noon of that date (the zone is UTC).
    static void SetToday(int year, int month, int day) {
        platform::Clock::SetFixedOffset(0);
        platform::Clock::SetFixedNow(Midnight(year, month, day) + 12 * 3600);
    }
    static int64_t Midnight(int year, int month, int day) {
        return Quillon::Common::CivilTime::DaysFromCivil(year, month, day) * kDay;
    }

    // The game reads its assets from a copy whose achievement list is `json`.
    void WithAchievements(const std::string& json) {
        const std::filesystem::path assets = temp_.path() / "assets";
        std::filesystem::copy(LATTIX_SOURCE_ASSETS, assets,
                              std::filesystem::copy_options::recursive);
        std::ofstream(assets / "content" / "achievements.json") << json;
        platform::Resources::SetRoot(assets);
    }
    // save.json as an earlier run wrote it.
    void WriteSave(const std::string& json) { std::ofstream(temp_.path() / "save.json") << json; }
    std::string ReadSave() {
        std::ifstream in(temp_.path() / "save.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Best scores by mode (classic, timed, bomb) as an earlier run left them.
    void SeedBestScores(int classic, int timed, int bomb) {
        DataInGame data;
        data.CreateNewData();
        const int best[] = {classic, timed, bomb};
        for (DataMode& mode : data.dataGameModes)
            mode.bestScore = best[static_cast<int>(mode.gameMode)];
        data.Save();
        SeedPreference("data_in_game", data.ToText());
    }

    // The player has rated the game and knows the rules of every mode, so no rating prompt
    // covers the game-over popup and no rule screen stands before a game.
    void SeedRated() {
        platform::Preferences& prefs = platform::Preferences::Instance();
        if (prefs.IsOpen()) prefs.Close();
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetInt("qsdk_rate_score", 5);
        for (const char* shown : ModeIntroPopup::kShownKeys)
            if (*shown) prefs.SetInt(shown, 1);
        prefs.Flush();
        prefs.Close();
    }
    // A launch at a window size of the test's choice, with setting overrides.
    void LaunchWith(std::vector<std::string> overrides, int width = 270, int height = 480) {
        session_.reset();
        SeedRated();
        GameSession::Options o;
        o.dataDir = temp_.path();
        o.seed = 7;
        o.screenWidth = width;
        o.screenHeight = height;
        o.withSound = false;
        // Settings outlive a session; every launch says which rank server it means, keeps the
        // configuration downloads on this machine and asks for no consent.
        overrides.insert(overrides.begin(),
                         {"rank.server=test", "app_config.url=http://127.0.0.1:9/config.json",
                          "app_config.retry_seconds=0",
                          "sdk.config_url=http://127.0.0.1:9/sdk.json", "sdk.retry_seconds=0",
                          "consent.eea_url=http://127.0.0.1:9/eea", "consent.setting=NotRequired"});
        o.settingOverrides = std::move(overrides);
        session_ = std::make_unique<GameSession>(o);
        Frames(2);
    }
    void LaunchMeta() { LaunchWith({}); }

    Quillon::Common::PopupManager& Popups() { return *Quillon::Common::PopupManager::Instance(); }
    template <class P>
    P& PopupOf(const std::string& id) {
        auto* popup = dynamic_cast<P*>(Popups().GetPopupById(id));
        if (!popup) throw std::runtime_error("no popup " + id);
        return *popup;
    }
    std::vector<std::string> OpenPopups() {
        return Dump()["popups"].get<std::vector<std::string>>();
    }
    AchievementManager& Achievements() { return *AchievementManager::Instance(); }

    // A press and release at the centre of an element, through the input queue.
    void Tap(const platform::Transform& element) {
        platform::Vector3 corners[4];
        element.GetWorldCorners(corners);
        const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                       (corners[0].y + corners[2].y) / 2};
        platform::Input::QueuePointerDown(centre);
        Frames(1);
        platform::Input::QueuePointerUp(centre);
        Frames(2);
    }
    void Click(const std::string& name, double settle = 0.5) {
        ASSERT_EQ(Run("click " + name), 0) << lastScriptMessage_;
        Seconds(settle);
    }
    // A game from the home screen's play button to the home button of its game-over popup.
    void PlayOneGame(int score) {
        Click("PlayButton");
        if (score > 0) AddPoints(score);
        Game().GameOver();
        Seconds(0.5);
        Click("GameOverHome");
    }

    // Frames of no game time while a loopback server answers; false if it never does.
    template <class Pred>
    bool WaitForNetwork(Pred done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            session_->world().Frame(0);
            std::this_thread::yield();
        }
        return true;
    }
};

}  // namespace lattix::testing
