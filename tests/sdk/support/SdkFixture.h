#pragma once
// A headless run of the SDK against the loopback publisher server: fresh preferences, a fixed
// local clock, and the bare SDK scene. Restart() ends the run and starts the next one on the
// same preferences, as closing and reopening the app would.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

#include "common/ads/AdsTestSupport.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/World.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/sdks/SocialSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Preferences.h"
#include "platform/services/TempDir.h"
#include "sdk/support/PublisherServer.h"
#include "sdk/support/TestLayout.h"

namespace sdktest {

// 2024-03-01 12:00 UTC, read as local time (offset 0).
inline constexpr int64_t kStartTime = 1709294400;

class SdkFixture : public ::testing::Test {
  protected:
    SdkFixture() {
        platform::Clock::SetFixedNow(kStartTime);
        platform::Clock::SetFixedOffset(0);
        platform::AdMediationSdk::Instance().Reset();
        platform::SocialSdk::Instance().Reset();
        OpenPreferences();
        publisher.SetEea(R"({"is_request_in_eea_or_unknown": false})");
    }
    ~SdkFixture() override {
        if (HasFailure()) {
            for (const auto& line : log.StartingWith(""))
                std::cerr << "  log: " << line.text << '\n';
        }
        End();
        platform::Preferences::Instance().Close();
        platform::Clock::SetFixedNow(std::nullopt);
        platform::Clock::SetFixedOffset(std::nullopt);
    }

    // Builds the scene; `before` may change fields before the first frame, which runs here;
    // `first` adds objects ahead of the SDK's.
    void Launch(const std::function<void(TestSdk&)>& before = {},
                const std::function<void()>& first = {}) {
        world = std::make_unique<platform::World>();
        world->MakeCurrent();
        if (first) first();
        world->onFrameStart.Subscribe([] { platform::HttpClient::Instance().Poll(); });
        world->onFrameEnd.Subscribe([] { platform::Preferences::Instance().EndFrame(); });
        driver = std::make_unique<platform::HeadlessDriver>(*world);
        sdk = TestLayout(*world).Build();
        if (before) before(sdk);
        driver->Frame();
    }
    void End() {
        driver.reset();
        world.reset();
    }
    void Restart(const std::function<void(TestSdk&)>& before = {}) {
        End();
        platform::Preferences::Instance().Close();
        OpenPreferences();
        Launch(before);
    }

    // Frames until the predicate holds; the server answers on its own thread.
    bool Until(const std::function<bool()>& predicate) {
        return adstest::RunUntil(*driver, predicate);
    }
    bool UntilConfig() {
        return Until([this] { return sdk.manager->configDownloaded(); });
    }
    void Seconds(double seconds) { driver->RunSeconds(seconds); }
    platform::Preferences& Prefs() { return platform::Preferences::Instance(); }

    // First, so that the settings below know their keys and put back their defaults.
    struct SettingsRegistered {
        SettingsRegistered() {
            Quillon::Sdk::SdkManager::RegisterSettings();
            Quillon::Sdk::ConsentManager::RegisterSettings();
        }
    } settingsRegistered;
    adstest::LogRecorder log;
    lattix_test::TempDir temp;
    PublisherServer publisher;
    adstest::ScopedSetting configUrl{"sdk.config_url", publisher.Url("/apps/config.json")};
    adstest::ScopedSetting eeaUrl{"consent.eea_url", publisher.Url("/getconfig/pubvendors")};
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::HeadlessDriver> driver;
    TestSdk sdk;

  private:
    void OpenPreferences() { platform::Preferences::Instance().Open(temp.path() / "prefs.sqlite"); }
};

}  // namespace sdktest
