/*
 * Logs analytics events through the manager and reads them back from the event file to see which
 * sinks received them and with which parameters. The fixture points the data folder at a temporary
 * directory and resets the process-wide social SDK before it creates the manager. The social sink
 * takes part only once an adapter component has initialised that SDK, so the cases differ in
 * whether they create one and how long they run frames. The last case follows the tracking consent
 * from a pluggable source through the adapter into the SDK.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/ads/AdsTestSupport.h"
#include "common/services/AnalyticsManager.h"
#include "common/services/SocialSdkAdapter.h"
#include "platform/engine/World.h"
#include "platform/sdks/AnalyticsEventFile.h"
#include "platform/sdks/SocialSdk.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempDir.h"

using nlohmann::ordered_json;
using Quillon::Common::AnalyticsManager;
using Quillon::Common::SocialSdkAdapter;

namespace {

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() {
        // Comes before the manager is created, so that nothing is written to a folder outside the
        // test.
        platform::DataFolder::Set(dataDir.path());
        platform::SocialSdk::Instance().Reset();
        manager = world.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }
    ~AnalyticsTest() override {
        // The SDK and the data folder are process-wide, so both are put back for the next test.
        // This body runs before the members go, while the world still exists.
        platform::SocialSdk::Instance().Reset();
        platform::DataFolder::Set({});
    }

    // The lines of analytics.jsonl named `name`.
    std::vector<ordered_json> Events(const std::string& name) const {
        std::vector<ordered_json> found;
        // The file is read afresh on each call, so events have to be on disk by the time the log
        // call returns. If it does not exist yet, the loop ends at once and the result is empty.
        std::ifstream in(dataDir.path() / platform::AnalyticsEventFile::kFileName);
        for (std::string line; std::getline(in, line);) {
            ordered_json event = ordered_json::parse(line);
            if (event["name"] == name) found.push_back(event);
        }
        return found;
    }
    // Keeps the file's order, so comparing with a list also checks the order in which the sinks
    // were served.
    static std::vector<std::string> Sinks(const std::vector<ordered_json>& events) {
        std::vector<std::string> sinks;
        for (const auto& event : events) sinks.push_back(event["sink"]);
        return sinks;
    }

    adstest::LogRecorder logs;
    // Declared before the world, so the directory outlives everything in the world.
    lattix_test::TempDir dataDir;
    platform::World world;
    platform::HeadlessDriver driver{world};
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, EachNamedOperationReachesAllThreeSinksWithItsParameters) {
    world.CreateGameObject("SocialSdkAdapter")->AddComponent<SocialSdkAdapter>();
    // Both conditions are needed: until the SDK is up the social sink gets nothing, and the
    // manager has to have obtained its app.
    ASSERT_TRUE(adstest::RunUntil(driver, [&] {
        return platform::SocialSdk::Instance().IsInitialized() && manager->app() != nullptr;
    }));

    struct Case {
        std::function<void(AnalyticsManager&)> log;
        std::string name;
        ordered_json params;
    };
    // Numbers arrive as text: LogLevelStart(1) is stored as "1", not 1. The braces around key and
    // value pairs build JSON objects.
    const Case cases[] = {
        {[](auto& m) { m.LogLevelStart(1); }, "level_start", {{"level_name", "1"}}},
        {[](auto& m) { m.LogLevelComplete(2); }, "level_end", {{"level_name", "2"}}},
        {[](auto& m) { m.LogShowRewardedAd("booster_0"); },
         "show_rewarded_ad",
         {{"location", "booster_0"}}},
        {[](auto& m) { m.LogRewardedAdNotLoaded("second_chance"); },
         "rewarded_ad_not_loaded",
         {{"location", "second_chance"}}},
        {[](auto& m) { m.LogEarnRewards("booster_3"); },
         "earn_rewards",
         {{"location", "booster_3"}}},
        {[](auto& m) { m.LogClaimAchievement("Play 10 games"); },
         "claim_achievement",
         {{"location", "Play 10 games"}}},
        {[](auto& m) { m.LogRateApp(4); }, "rate_app", {{"stars", "4"}}},
        {[](auto& m) { m.LogOpenAppLink("com.quillon.fern", "more_games"); },
         "open_app_link",
         {{"id", "com.quillon.fern"}, {"location", "more_games"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.log(*manager);
        const auto events = Events(c.name);
        EXPECT_EQ(Sinks(events), (std::vector<std::string>{"analytics", "social", "engine"}));
        for (const auto& event : events) {
            // ordered_json compares objects in key order, so "id" has to come before "location" in
            // the last case.
            EXPECT_EQ(event["params"], c.params);
            EXPECT_TRUE(event["time"].is_number_integer());
        }
    }
    // Never logged by the loop: it comes from bringing up the social SDK, appears once and reaches
    // no other sink.
    EXPECT_EQ(Sinks(Events("activate_app")), std::vector<std::string>{"social"});
}

TEST_F(AnalyticsTest, WithTheSocialSdkNotInitialisedTheOtherTwoSinksStillReceive) {
    // No adapter is created here, so the SDK stays uninitialised however many frames run.
    driver.Frame();
    manager->LogEvent("custom", "a", "1", "b", "2");
    manager->LogEvent("bare");
    const auto custom = Events("custom");
    EXPECT_EQ(Sinks(custom), (std::vector<std::string>{"analytics", "engine"}));
    EXPECT_EQ(custom.at(0)["params"], (ordered_json{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(Sinks(Events("bare")), (std::vector<std::string>{"analytics", "engine"}));
    // An event without parameters still carries an empty object, so readers of the file can rely
    // on the key.
    EXPECT_EQ(Events("bare").at(0)["params"], ordered_json::object());
}

// The consent manager as the SDK manager would plug it in.
struct FakeConsent {
    std::optional<bool> allowed;  // nothing: no SDK manager yet
    std::vector<std::function<void()>> listeners;
    int removed = 0;
    // Hands over two functions: one reads the current answer, the other subscribes a listener and
    // returns the function that unsubscribes it. Both capture `this`, so the fake has to stay
    // alive as long as it is plugged in.
    void Plug() {
        SocialSdkAdapter::SetConsentSource([this] { return allowed; },
                                           [this](std::function<void()> onChanged) {
                                               listeners.push_back(std::move(onChanged));
                                               // Only counts the removal; the listener stays in the
                                               // list.
                                               return [this] { ++removed; };
                                           });
    }
    void Change(bool value) {
        // The value is stored first, because a listener may read it back through the source while
        // it is being called.
        allowed = value;
        for (auto& listener : listeners) listener();
    }
};

TEST_F(AnalyticsTest, TrackingFollowsAStoredRefusalAndThenTheChangedConsent) {
    FakeConsent consent;
    consent.Plug();
    platform::SocialSdk& social = platform::SocialSdk::Instance();
    auto* adapter = world.CreateGameObject("SocialSdkAdapter")->AddComponent<SocialSdkAdapter>();
    driver.RunSeconds(2.5);
    // As long as the source has no answer, the SDK is told nothing: the setting is empty, which is
    // not the same as false.
    EXPECT_FALSE(social.advertiserTrackingEnabled().has_value());

    consent.allowed = false;  // the SDK manager now exists, with a stored refusal
    // Nobody calls a listener at this point. The adapter has to ask again by itself and find the
    // answer within 1.1 s.
    driver.RunSeconds(1.1);
    EXPECT_EQ(social.advertiserTrackingEnabled(), false);
    // Exactly one subscription, however often the source was asked before.
    ASSERT_EQ(consent.listeners.size(), 1u);

    consent.Change(true);
    // No frame runs in between: a change is passed on during the listener call.
    EXPECT_EQ(social.advertiserTrackingEnabled(), true);
    // `consent` is a local and goes before the fixture's world, so the adapter has to be destroyed
    // and the source cleared while it still exists.
    platform::GameObject::DestroyComponent(adapter);
    EXPECT_EQ(consent.removed, 1);
    SocialSdkAdapter::SetConsentSource(nullptr, nullptr);
}

}  // namespace
