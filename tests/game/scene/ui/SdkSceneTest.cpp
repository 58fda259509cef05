// The SDK's dialogs in the real scene: the back key with the game's screens and popups, the
// layout's bindings, and the game's hooks into the SDK manager.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/ads/AdsTestSupport.h"
#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/MoreGamesButton.h"
#include "game/scene/GameSession.h"
#include "game/scene/automation/ScriptRunner.h"
#include "game/scene/automation/StateDump.h"
#include "platform/services/Clock.h"
#include "platform/services/Resources.h"
#include "platform/services/TempDir.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"
#include "sdk/promotion/PromotionAppIcon.h"
#include "sdk/support/PublisherServer.h"

namespace {

using Quillon::Sdk::SdkManager;
using Strings = std::vector<std::string>;

// Drives a full game session against a local publisher server and checks which SDK dialogs are
// open after scripted key presses and clicks. The constructor fixes the clock and prepares the
// server's answers, Launch() starts the session and waits until the SDK has them, and Run() plays
// a script frame by frame. Results are read from a state dump through Dialogs() and Screen(). A
// test that needs another server answer must set it before Launch().
class SdkSceneTest : public ::testing::Test {
  protected:
    SdkSceneTest() {
        platform::Resources::SetRoot(LATTIX_SOURCE_ASSETS);
        // Time of day stands still unless a test advances it, and the zero offset keeps day
        // boundaries the same in whatever time zone the test runs.
        platform::Clock::SetFixedNow(1709294400);
        platform::Clock::SetFixedOffset(0);
        nlohmann::json apps = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            apps.push_back(sdktest::App("app" + std::to_string(i), i, true));
        publisher.SetConfig(sdktest::Config(apps));
        // The default keeps the consent dialog away, so the other tests start with no dialog open.
        SetEea(false);
    }
    ~SdkSceneTest() override {
        // The session ends first, while the resource root and the fixed clock it ran with are
        // still in place. Both are process-wide, so they are then handed back for later tests.
        session.reset();
        platform::Resources::SetRoot({});
        platform::Clock::SetFixedNow(std::nullopt);
        platform::Clock::SetFixedOffset(std::nullopt);
    }

    void SetEea(bool inEea) {
        publisher.SetEea(std::string(R"({"is_request_in_eea_or_unknown": )") +
                         (inEea ? "true" : "false") + "}");
    }
    void Launch() {
        GameSession::Options o;
        o.dataDir = temp.path();
        o.screenWidth = 270;
        o.screenHeight = 480;
        o.withSound = false;
        session = std::make_unique<GameSession>(o);
        // The manager may not exist in the first frames, so the instance is tested before it is
        // asked about its download.
        ASSERT_TRUE(Until(
            [] { return SdkManager::Instance() && SdkManager::Instance()->configDownloaded(); }));
        // The log line shows that the consent status has been settled. Without this wait a test
        // could look at the dialogs before the location answer has had its effect.
        ASSERT_TRUE(Until([this] { return log.Count("Save: consent=") > 0; }));
    }
    bool Until(const std::function<bool()>& predicate) {
        return adstest::RunUntil(driver(), predicate);
    }
    // Made on first use, and made again when the session has a different world, since a driver is
    // bound to the world it was built with.
    platform::HeadlessDriver& driver() {
        if (!driver_ || &driver_->world() != &session->world()) {
            driver_ = std::make_unique<platform::HeadlessDriver>(session->world());
        }
        return *driver_;
    }
    // Runs a script of the automation format to its end.
    void Run(const std::string& script) {
        ScriptRunner runner(session->scene(), {});
        std::ostringstream out;
        runner.SetOutput(&out);
        runner.LoadText(script);
        // The guard ends a script that would never finish. A failed assertion here leaves only
        // Run(), so the calling test carries on to its own checks.
        for (int guard = 0; guard < 100000 && runner.BeforeFrame(); ++guard) driver().Frame();
        ASSERT_EQ(runner.exitCode(), 0) << runner.message();
    }
    nlohmann::ordered_json Dump() { return StateDump::Capture(session->scene()); }
    Strings Dialogs() { return Dump()["sdkDialogs"].get<Strings>(); }
    std::string Screen() { return Dump()["screen"].get<std::string>(); }

    adstest::LogRecorder log;
    lattix_test::TempDir temp;
    sdktest::PublisherServer publisher;
    // A member rather than a constructor statement, because members are built in order of
    // declaration: the settings have to be registered before the scoped overrides below set them.
    // The server stands above both, as the overrides need its URLs.
    struct SettingsRegistered {
        SettingsRegistered() {
            SdkManager::RegisterSettings();
            Quillon::Sdk::ConsentManager::RegisterSettings();
        }
    } settingsRegistered;
    adstest::ScopedSetting configUrl{"sdk.config_url", publisher.Url("/apps/config.json")};
    adstest::ScopedSetting eeaUrl{"consent.eea_url", publisher.Url("/getconfig/pubvendors")};
    adstest::ScopedSetting appConfigUrl{"app_config.url",
                                        publisher.Url("/apps/configs/lattix.json")};
    // No pause between attempts, so a failed app config download does not slow the test.
    adstest::ScopedSetting appConfigRetry{"app_config.retry_seconds", 0.0};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<platform::HeadlessDriver> driver_;
};

TEST_F(SdkSceneTest, TheBackKeyOnTheHomeScreenOpensTheExitPromptWhichTheNextPressAnswersNo) {
    Launch();
    EXPECT_EQ(Dump()["sdkConfigDownloaded"], true);
    EXPECT_EQ(Dump()["userLocation"], "NotInEEA");
    EXPECT_TRUE(Dialogs().empty());
    Run("back\nwait 0.5\n");
    EXPECT_EQ(Dialogs(), Strings{"exit_game"});
    Run("back\nwait 0.5\n");
    EXPECT_TRUE(Dialogs().empty()) << "on a desktop Escape says no";
    EXPECT_EQ(Screen(), "menu");
    // A third press shows that the prompt can be opened again after it was closed by the key.
    Run("back\nwait 0.5\n");
    EXPECT_EQ(Dialogs(), Strings{"exit_game"});

    Run("click ExitMoreGamesButton\nwait 0.6\n");
    // Dialogs are listed from the bottom up. The back key then takes only the top one and leaves
    // the exit prompt open.
    EXPECT_EQ(Dialogs(), (Strings{"exit_game", "more_games"}));
    Run("back\nwait 0.5\n");
    EXPECT_EQ(Dialogs(), Strings{"exit_game"});
    Run("click ExitNoButton\nwait 0.5\n");
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(SdkSceneTest, TheConsentDialogClosesOnTheBackKeyAloneAndItsButtonsAnswer) {
    SetEea(true);
    Launch();
    EXPECT_EQ(Dialogs(), Strings{"consent"});
    EXPECT_EQ(Dump()["userLocation"], "InEEA");
    Run("back\nwait 0.5\n");
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Screen(), "menu");

    // The key closed the first dialog, so it is opened from code for each of the two answers.
    SdkManager::Instance()->ShowConsentPopup();
    Run("wait 0.5\nclick ConsentDisagreeButton\nwait 0.5\n");
    EXPECT_EQ(Dump()["consentStatus"], "NonPersonalized");
    EXPECT_TRUE(Dialogs().empty());
    SdkManager::Instance()->ShowConsentPopup();
    Run("wait 0.5\nclick ConsentAgreeButton\nwait 0.5\n");
    EXPECT_EQ(Dump()["consentStatus"], "Personalized");
}

TEST_F(SdkSceneTest, AnSdkDialogOverAGamePopupTakesOnlyItsOwnBackKey) {
    Launch();
    // The game's popup opens first and the SDK dialog lies over it. The first press must leave
    // "settings" open, and the second one closes it.
    Quillon::Common::PopupManager::Instance()->Show("settings");
    SdkManager::Instance()->ShowRatePopup();
    Run("wait 0.5\nback\nwait 0.5\n");
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array({"settings"}));
    Run("back\nwait 0.5\n");
    EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array());
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(SdkSceneTest, EveryThirdGameOverAsksForARatingUntilOneIsGiven) {
    Launch();
    GameManager* gm = GameManager::Instance();
    // Two games are counted beforehand, so the game over shown next is the third in this fresh
    // data folder.
    gm->IncreaseGameCount();
    gm->IncreaseGameCount();
    Quillon::Common::PopupManager::Instance()->Show("game_over", Quillon::Common::PopupData{0, 0});
    Run("wait 0.5\n");
    EXPECT_EQ(Dialogs(), Strings{"rate"});
    // Five stars lead on to the question about the store. Declining that one still counts as
    // having rated.
    Run("click RateStar5\nclick RateYesButton\nwait 0.5\n");
    EXPECT_EQ(Dialogs(), Strings{"rate_in_store"});
    Run("click RateInStoreNoButton\nwait 0.5\n");
    EXPECT_TRUE(SdkManager::Instance()->HasRated());
}

TEST_F(SdkSceneTest, TheMoreGamesButtonAndThePromotionIconWaitForTheThirdDay) {
    Launch();
    auto* button = session->world().FindObjectOfType<MoreGamesButton>();
    auto* icon = session->world().FindObjectOfType<Quillon::Sdk::PromotionAppIcon>();
    ASSERT_TRUE(button && icon);
    // Two days are 172800 seconds on from the start, which is still too early. One more day,
    // 259200 in all, brings both out.
    platform::Clock::AdvanceFixedNow(2 * 86400);
    Run("wait 4\n");
    // The button is hidden by a scale of zero and not by being inactive, so the object can be
    // found from the start.
    EXPECT_EQ(button->transform().localScale().x, 0);
    EXPECT_FALSE(icon->IsShowing());
    platform::Clock::AdvanceFixedNow(86400);
    Run("wait 3.05\n");
    EXPECT_EQ(button->transform().localScale().x, 1);
    EXPECT_TRUE(icon->IsShowing());

    Run("click MoreGamesButton\nwait 0.6\n");
    EXPECT_EQ(Dialogs(), Strings{"more_games"});
}

}  // namespace
