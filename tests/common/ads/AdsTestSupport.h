#pragma once
// Shared by the tests of the ads, app config and analytics: log lines stamped with the game time
// and thread they were written on, bounded frame loops for work that another thread must do, and
// settings changed for one test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Time.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace adstest {

class LogRecorder {
  public:
    struct Line {
        platform::LogLevel level;
        std::string text;
        double gameTime;  // -1 off the main thread
        bool onMainThread;
    };

    LogRecorder() : mainThread_(std::this_thread::get_id()) {
        platform::Log::SetStderrEnabled(false);
        token_ = platform::Log::AddSink([this](platform::LogLevel level, const std::string& text) {
            const bool main = std::this_thread::get_id() == mainThread_;
            const double at = main && platform::Time::state() ? platform::Time::timeAsDouble() : -1;
            std::lock_guard lock(mutex_);
            lines_.push_back({level, text, at, main});
        });
    }
    ~LogRecorder() {
        platform::Log::RemoveSink(token_);
        platform::Log::SetStderrEnabled(true);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The lines that start with `prefix`, oldest first.
    std::vector<Line> StartingWith(const std::string& prefix) const {
        std::lock_guard lock(mutex_);
        std::vector<Line> found;
        for (const Line& line : lines_) {
            if (line.text.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(StartingWith(prefix).size());
    }
    std::vector<double> Times(const std::string& prefix) const {
        std::vector<double> times;
        for (const Line& line : StartingWith(prefix)) times.push_back(line.gameTime);
        return times;
    }

  private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int token_ = 0;
};

// Runs frames until the predicate holds. An SDK thread or a loopback server does part of the
// work, so the bound is on the real clock and each frame that finds nothing yields a moment.
inline bool RunUntil(platform::HeadlessDriver& driver, const std::function<bool()>& predicate,
                     double realSeconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(realSeconds));
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        driver.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A setting overridden for the life of this object.
class ScopedSetting {
  public:
    ScopedSetting(std::string key, const nlohmann::json& value) : key_(std::move(key)) {
        old_ = platform::Settings::Instance().Get(key_);
        Set(value);
    }
    ~ScopedSetting() { Set(old_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

    void Set(const nlohmann::json& value) {
        platform::Settings::Instance().ApplyOverride(key_ + "=" + platform::Json::Dump(value));
    }

  private:
    std::string key_;
    nlohmann::json old_;
};

}  // namespace adstest
