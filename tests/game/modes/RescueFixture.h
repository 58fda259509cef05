#pragma once
// A whole game with the rescue popups at hand: reaching a loss, reading the popups' texts, the
// analytics events written so far and the log.
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/framework/PopupManager.h"
#include "common/services/AnalyticsManager.h"
#include "game/modes/FreeRevivePopup.h"
#include "game/modes/GameOverPopup.h"
#include "game/modes/NotifyPanel.h"
#include "game/modes/SecondChancePopup.h"
#include "game/support/GameFixture.h"
#include "platform/sdks/AnalyticsEventFile.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace lattix::testing {

class RescueFixture : public GameFixture {
  public:
    // Every other cell: nothing larger than one block fits anywhere.
    static std::set<std::pair<int, int>> Checkerboard(int fromRow = 0, int toRow = 9) {
        std::set<std::pair<int, int>> cells;
        for (int r = fromRow; r <= toRow; ++r)
            for (int c = 0; c < 10; ++c)
                if ((r + c) % 2 == 0) cells.insert({r, c});
        return cells;
    }

  protected:
    RescueFixture() {
        token_ = platform::Log::AddSink([this](platform::LogLevel, const std::string& text) {
            std::lock_guard lock(mutex_);
            logs_.push_back(text);
        });
    }
    ~RescueFixture() override {
        session_.reset();
        platform::Log::RemoveSink(token_);
        GameOverPopup::SetRatePrompt(nullptr);
        GameOverPopup::SetRateAppInStore(nullptr);
        GameOverPopup::SetShowNewAchievementIfAny(nullptr);
    }

    void SetUp() override { SkipTutorial(); }

    // The game, started in classic mode, with analytics (which the scene may lack) in place.
    // Outside services point at a closed port of this machine, no consent is asked and no video
    // loads unless `overrides` say otherwise (settings outlive a session, so every launch sets
    // them).
    void LaunchAndStart(std::vector<std::string> overrides = {}) {
        overrides.insert(
            overrides.begin(),
            {"app_config.url=http://127.0.0.1:9/config.json", "app_config.retry_seconds=0",
             "sdk.config_url=http://127.0.0.1:9/sdk.json", "sdk.retry_seconds=0",
             "consent.eea_url=http://127.0.0.1:9/eea", "consent.setting=NotRequired",
             "ads.stub_behaviour=nofill"});
        for (const std::string& o : overrides) platform::Settings::Instance().ApplyOverride(o);
        Launch();
        if (!Quillon::Common::AnalyticsManager::Exists()) {
            session_->world()
                .CreateGameObject("Analytics")
                ->AddComponent<Quillon::Common::AnalyticsManager>();
        }
        Start();
    }

    Quillon::Common::PopupManager& Popups() { return *Quillon::Common::PopupManager::Instance(); }
    template <class P>
    P& PopupOf(const std::string& id) {
        return *dynamic_cast<P*>(Popups().GetPopupById(id));
    }
    SecondChancePopup& SecondChance() { return PopupOf<SecondChancePopup>("second_chance"); }
    GameOverPopup& GameOverOne() { return PopupOf<GameOverPopup>("game_over"); }
    nlohmann::ordered_json OpenPopups() { return Dump()["popups"]; }
    bool NoticeShown() { return NotifyPanel::Instance()->gameObject().activeSelf(); }

    // The loss path with both rescues already used up or not, straight to the game manager's
    // decision: the board is one on which the tray fits nowhere.
    void LoseWith(bool freeReviveUsed, bool secondChanceUsed) {
        const auto board = Checkerboard();
        Change([&](rules::GameState& s) {
            for (auto [r, c] : board) s.position.cells |= rules::CellBit(r * 10 + c);
            s.position.tray = {rules::Slot{1, 0}, rules::Slot{2, 0}, rules::Slot{9, 0}};
            s.freeReviveUsed = freeReviveUsed;
            s.secondChanceUsed = secondChanceUsed;
        });
        Game().GameOverProccess();
        Frames(1);
    }

    // Names of the analytics events written so far, with their "location" when they have one.
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        std::ifstream in(temp_.path() / platform::AnalyticsEventFile::kFileName);
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object() || event.value("sink", "") != "analytics") continue;
            std::string name = event.value("name", "");
            if (event["params"].contains("location"))
                name += ":" + event["params"]["location"].get<std::string>();
            out.push_back(name);
        }
        return out;
    }
    int LogCount(const std::string& prefix) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const std::string& line : logs_) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

  private:
    int token_ = 0;
    std::mutex mutex_;
    std::vector<std::string> logs_;
};

}  // namespace lattix::testing
