#pragma once
// A headless game for the boosters and the timed and bomb modes, with their objects at hand.
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/modes/BombItem.h"
#include "game/modes/BombMode.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/TimeMode.h"
#include "game/support/GameFixture.h"
#include "platform/engine/World.h"
#include "platform/services/Json.h"
#include "platform/services/Settings.h"

namespace lattix::testing {

// Every log line while it lives.
class LogLines {
  public:
    LogLines() {
        token_ = platform::Log::AddSink([this](platform::LogLevel, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back(text);
        });
    }
    ~LogLines() { platform::Log::RemoveSink(token_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int Count(const std::string& text) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& line : lines_) n += line == text ? 1 : 0;
        return n;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int token_ = 0;
};

// A setting overridden for the life of this object.
class ScopedSetting {
  public:
    ScopedSetting(std::string key, const nlohmann::json& value) : key_(std::move(key)) {
        old_ = platform::Settings::Instance().Get(key_);
        Set(value);
    }
    ~ScopedSetting() {
        if (!old_.is_null()) Set(old_);
    }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;
    void Set(const nlohmann::json& value) {
        platform::Settings::Instance().ApplyOverride(key_ + "=" + platform::Json::Dump(value));
    }

  private:
    std::string key_;
    nlohmann::json old_;
};

class ModesFixture : public GameFixture {
  protected:
    // A player who has answered the privacy question, so no consent dialog covers the game.
    ModesFixture() { SeedInt("qsdk_consent_status", 1); }

    template <class T>
    T& Find() {
        T* found = platform::World::Current()->FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    BoosterManager& Boosters() { return Find<BoosterManager>(); }
    TimeMode& Timed() { return Find<TimeMode>(); }
    BombMode& Bombs() { return Find<BombMode>(); }
    DataMode& Record() { return *Game().GetCurrentDataMode(); }

    // As a player starts a game: from the home screen, with the mode chosen, through the play
    // button, so the play screen and its buttons are up.
    void Begin(GameMode mode) {
        const char* name = mode == GameMode::TIMED  ? "timed"
                           : mode == GameMode::BOMB ? "bomb"
                                                    : "classic";
        ASSERT_EQ(Run(std::string("start ") + name + "\nwait 0.3"), 0)
            << lastScriptMessage_;  // the screen fades in
    }
    void SeedInt(const std::string& key, int value) {
        platform::Preferences& prefs = platform::Preferences::Instance();
        if (prefs.IsOpen()) prefs.Close();
        prefs.Open(temp_.path() / "prefs.sqlite");
        prefs.SetInt(key, value);
        prefs.Flush();
        prefs.Close();
    }
    void SeedSettings(bool tutorial, float fillTimer) {
        SeedPreference("game_settings", std::string(R"({"tutorialClassic":)") +
                                            (tutorial ? "true" : "false") + R"(,"fillTimer":)" +
                                            std::to_string(fillTimer) + "}");
    }

    // A placement that completes no line, as the bomb mode counts them: a single block on a free
    // cell of the top five rows, never in the last column, so no row or column fills.
    void Pass() {
        int cell = -1;
        for (int row = 9; row >= 5 && cell < 0; --row) {
            for (int col = 0; col < 9 && cell < 0; ++col) {
                if (!Game().Rules().Occupied(row * 10 + col)) cell = row * 10 + col;
            }
        }
        ASSERT_GE(cell, 0) << "no room left for a harmless single";
        Change([](rules::GameState& s) { s.position.tray[0] = {0, 0}; });
        PlaceAt(0, cell / 10, cell % 10);
        Seconds(0.1);
    }
    std::vector<int> BombCells() {
        std::vector<int> cells;
        for (const auto& bomb : Bombs().bombItems) {
            if (bomb && bomb->gameObject().activeSelf())
                cells.push_back(bomb->blockBoard->blockIndex);
        }
        return cells;
    }
    int BombCounter() { return Game().Rules().state().position.bombCounter; }
    std::vector<int> RecordCells() {
        std::vector<int> cells;
        for (const BombDetail& detail : Record().bombDetails) cells.push_back(detail.bombIndex);
        return cells;
    }

    // The analytics events of that name and location written to the data folder so far.
    int AnalyticsCount(const std::string& name, const std::string& location) {
        std::ifstream in(temp_.path() / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object() || event.value("sink", "") != "analytics" ||
                event.value("name", "") != name)
                continue;
            n += event["params"].value("location", "") == location ? 1 : 0;
        }
        return n;
    }
};

}  // namespace lattix::testing
