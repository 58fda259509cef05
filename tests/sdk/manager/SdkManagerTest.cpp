/*
 * Runs an SdkManager against a local publisher server and checks its download, retry and
 * replacement of the configuration, the links it opens, the keys it stores and the rule of one
 * instance. A test prepares the server's answer, starts the manager with Launch, and uses Until or
 * UntilConfig to run on until the log or the manager shows the outcome. Launch takes an optional
 * callback for settings and subscriptions that have to be in place before the first download. Log
 * counts add up over a test, so a second occurrence of the same message is awaited as a count of
 * two.
 */
#include "sdk/manager/SdkManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Clock.h"
#include "platform/services/LoopbackServers.h"
#include "sdk/support/SdkFixture.h"
#include "sdk/support/UrlRecorder.h"

namespace {

using Quillon::Sdk::SdkManager;
using sdktest::App;
using sdktest::Config;
using Strings = std::vector<std::string>;

class SdkManagerTest : public sdktest::SdkFixture {
  protected:
    int ConfigRequests() { return publisher.Requests("/apps/config.json"); }
    // Picks the lines that contain "sdk config" anywhere, in the order logged, so that a whole
    // sequence can be compared while unrelated lines are ignored.
    Strings ConfigLines() {
        Strings lines;
        for (const auto& line : log.StartingWith("")) {
            if (line.text.find("sdk config") != std::string::npos) lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_F(SdkManagerTest, TheFirstStartIsRecordedAndDaysCountFromIt) {
    Launch();
    EXPECT_EQ(Prefs().GetInt(SdkManager::kFirstOpenTimeKey), sdktest::kStartTime);
    EXPECT_EQ(sdk.manager->OpenDays(), 0);

    // Three days and one hour count as 3 full days. The spare hour is what the step back below
    // uses up.
    platform::Clock::AdvanceFixedNow(3 * 86400 + 3600);
    // The second start must find the stored time and keep it, not record the advanced clock.
    Restart();
    EXPECT_EQ(sdk.manager->firstOpenTime(), sdktest::kStartTime);
    EXPECT_EQ(Prefs().GetInt(SdkManager::kFirstOpenTimeKey), sdktest::kStartTime);
    EXPECT_EQ(sdk.manager->OpenDays(), 3);
    // Two hours back leaves 2 days and 23 hours, which counts as 2: the days are worked out from
    // the clock at each call.
    platform::Clock::AdvanceFixedNow(-7200);
    EXPECT_EQ(sdk.manager->OpenDays(), 2);
}

TEST_F(SdkManagerTest, ADownloadParsesSortsAndAnnouncesTheConfiguration) {
    publisher.SetConfig(Config({App("b", 2, true), App("a", 1, true)}));
    int announced = 0;
    // Subscribed before the start, so the first announcement cannot be missed.
    Launch(
        [&](sdktest::TestSdk& s) { s.manager->ConfigDownloaded.Subscribe([&] { ++announced; }); });
    ASSERT_TRUE(UntilConfig());
    EXPECT_EQ(SdkManager::Instance(), sdk.manager);
    EXPECT_EQ(announced, 1);
    // The exact sequence also shows that there was one attempt and no parse error.
    EXPECT_EQ(ConfigLines(),
              (Strings{"Downloading sdk config...", "Parsing sdk config...", "sdk config ready"}));
    ASSERT_EQ(sdk.manager->config()->appInfos.size(), 2u);
    // App b was served first, but a has the lower sortIndex, so the manager has sorted the list.
    EXPECT_EQ(sdk.manager->config()->appInfos[0]->packageId, "a");
}

TEST_F(SdkManagerTest, AFailedDownloadIsRetriedAfterTheWaitUntilItSucceeds) {
    publisher.Set("/apps/config.json", {500, "down"});
    Launch();
    ASSERT_TRUE(Until([&] { return log.Count("Error when downloading config, error: ") == 1; }));
    // Four seconds are still within the retry wait, so no second request may have gone out.
    Seconds(4);
    EXPECT_EQ(ConfigRequests(), 1);
    // Nothing calls DownloadConfig after this, so the second request can only be the manager's own
    // retry.
    publisher.SetConfig(Config({}));
    ASSERT_TRUE(UntilConfig());
    EXPECT_EQ(ConfigRequests(), 2);
    EXPECT_EQ(log.Count("Error when downloading config, error: "), 1);
}

TEST_F(SdkManagerTest, WithoutARetryWaitAFailedDownloadStaysFailed) {
    // Nothing listens on this port, so the download fails without any HTTP answer, unlike the 500
    // in the test above.
    const int closedPort = lattix_test::ClosedPort();
    Launch([&](sdktest::TestSdk& s) {
        // Zero means no retry at all, not a retry without delay.
        s.manager->retryDownloadConfigWaitSeconds = 0;
        s.manager->configUrl =
            "http://127.0.0.1:" + std::to_string(closedPort) + "/apps/config.json";
    });
    ASSERT_TRUE(Until([&] { return log.Count("Error when downloading config, error: ") == 1; }));
    Seconds(12);
    EXPECT_EQ(log.Count("Downloading sdk config..."), 1);
    EXPECT_FALSE(sdk.manager->configDownloaded());
}

TEST_F(SdkManagerTest, ABodyThatIsNotAConfigurationKeepsTheOneInUseAndIsNotRetried) {
    publisher.Set("/apps/config.json", {200, R"({"appInfos": "none"})"});
    Launch();
    ASSERT_TRUE(
        Until([&] { return log.Count("[SdkManager] The sdk config could not be parsed") == 1; }));
    // A server error is retried, but a delivered body that cannot be parsed is not, even though
    // the retry wait has not been switched off here.
    Seconds(12);
    EXPECT_EQ(ConfigRequests(), 1);
    EXPECT_FALSE(sdk.manager->configDownloaded());

    publisher.SetConfig(Config({App("a", 1, true)}));
    // The earlier parse failure does not block a download that is asked for.
    sdk.manager->DownloadConfig();
    ASSERT_TRUE(UntilConfig());
    publisher.Set("/apps/config.json", {200, "{broken"});
    sdk.manager->DownloadConfig();
    ASSERT_TRUE(
        Until([&] { return log.Count("[SdkManager] The sdk config could not be parsed") == 2; }));
    // The failed replacement leaves both the flag and the old configuration as they were.
    EXPECT_TRUE(sdk.manager->configDownloaded());
    ASSERT_EQ(sdk.manager->config()->appInfos.size(), 1u);
    EXPECT_EQ(sdk.manager->config()->appInfos[0]->packageId, "a");
}

TEST_F(SdkManagerTest, ABodyPastTheCapKeepsTheConfigurationInUse) {
    publisher.SetConfig(Config({App("a", 1, true)}));
    Launch();
    ASSERT_TRUE(UntilConfig());
    // The limit is passed by blanks alone. The message has to be checked too, because a body of
    // just {} would be refused anyway for having no appInfos.
    const std::string overCap(platform::HttpClient::kDefaultMaxBodyBytes + 1, ' ');
    publisher.Set("/apps/config.json", {200, overCap + "{}", "application/octet-stream"});
    sdk.manager->DownloadConfig();
    ASSERT_TRUE(Until([&] {
        return log.Count(
                   "[SdkManager] The sdk config could not be parsed: Response body exceeds the "
                   "limit of 8388608 bytes") == 1;
    }));
    ASSERT_EQ(sdk.manager->config()->appInfos.size(), 1u);
    EXPECT_EQ(sdk.manager->config()->appInfos[0]->packageId, "a");
}

TEST_F(SdkManagerTest, PagesOpenOnlyOnceDownloadedAndOnlyAsWebAddresses) {
    sdktest::UrlRecorder opener;
    publisher.Set("/apps/config.json", {503, "later"});
    Launch();
    ASSERT_TRUE(Until([&] { return log.Count("Error when downloading config, error: ") == 1; }));
    sdk.manager->ShowPrivacyPolicy();
    sdk.manager->ShowTermOfUse();
    EXPECT_TRUE(opener.Opened().empty());

    nlohmann::json config = Config({});
    config["termsPage"] = "file:///etc/passwd";
    // The retry after the 503 fetches this one, so no download is requested here.
    publisher.SetConfig(config);
    ASSERT_TRUE(UntilConfig());
    sdk.manager->ShowPrivacyPolicy();
    sdk.manager->ShowTermOfUse();
    // The privacy page opens, while the file: address in termsPage is stopped before it reaches
    // the opener.
    EXPECT_EQ(opener.Opened(), Strings{"https://127.0.0.1/privacy"});
    EXPECT_EQ(log.Count("[SdkManager] Link not opened, only http and https are allowed: file:"), 1);
}

TEST_F(SdkManagerTest, StoreLinksFollowThisPlatform) {
    sdktest::UrlRecorder opener;
    // RateAppInStore builds its link from this base address and the running app's identifier.
    adstest::ScopedSetting store("sdk.store_url", "https://127.0.0.1:1");
    Launch();
    sdk.manager->RateAppInStore();
    Quillon::Sdk::AppInfo app;
    app.gplayUrl = "https://127.0.0.1/store/apps/details?id=other";
    // Filled in as well, so that opening the wrong platform's link would show up in the recorded
    // addresses.
    app.appStoreUrl = "https://127.0.0.1/ios/other";
    sdk.manager->OpenAppLink(app);
    app.gplayUrl = "javascript:alert(1)";
    sdk.manager->OpenAppLink(app);
    app.gplayUrl = "";
    sdk.manager->OpenAppLink(app);
    EXPECT_EQ(opener.Opened(),
              (Strings{"https://127.0.0.1/store/apps/details?id=other",
                       "https://127.0.0.1:1/store/apps/details?id=com.quillon.lattix"}));
    EXPECT_EQ(log.Count("[SdkManager] Link not opened"), 1);
}

TEST_F(SdkManagerTest, ResetDataForgetsTheSdksKeys) {
    Launch();
    // The first open time is not set here because the manager stored it during Launch.
    for (const char* key : {"qsdk_consent_status", "qsdk_is_child_directed", "qsdk_rate_score"}) {
        Prefs().SetInt(key, 1);
    }
    // A key of the game itself must survive: the reset removes the SDK's keys, not the whole
    // store.
    Prefs().SetInt("game_settings", 1);
    sdk.manager->ResetData();
    for (const char* key : {"qsdk_first_open_time", "qsdk_consent_status", "qsdk_is_child_directed",
                            "qsdk_rate_score"}) {
        EXPECT_FALSE(Prefs().HasKey(key)) << key;
    }
    EXPECT_TRUE(Prefs().HasKey("game_settings"));
}

TEST_F(SdkManagerTest, ASecondManagerDoesNotStart) {
    Launch();
    auto* second = world->CreateGameObject("Second")->AddComponent<SdkManager>();
    driver->Frame();
    EXPECT_EQ(log.Count("There can be only one SdkManager instance"), 1);
    EXPECT_EQ(SdkManager::Instance(), sdk.manager);
    // Removing the refused manager must not clear the instance that belongs to the first.
    platform::GameObject::DestroyComponent(second);
    EXPECT_EQ(SdkManager::Instance(), sdk.manager);
}

}  // namespace
