/*
 * Tests the places where the publisher's apps are offered: the panel in the exit prompt, the
 * promotion dialog, the list of more games and the icon that takes turns between apps. Serve and
 * ServeDay put a configuration on the local server, launch the SDK and wait until it is in use; a
 * test then calls the manager or a view and reads back entries, textures, log lines and request
 * counts. To change the configuration later, a test sets it on the server, calls DownloadConfig
 * and waits for a value that differs, because the call returns before the new one arrives. Views
 * and configuration refer to the same app objects, so an icon fetched through one is seen by the
 * others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/HostilePayloads.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Clock.h"
#include "sdk/support/SdkFixture.h"
#include "sdk/support/UrlRecorder.h"

namespace {

using Quillon::Sdk::AppInfoList;
using sdktest::App;
using sdktest::Config;
using Strings = std::vector<std::string>;

// Sort indexes run against the names: Apps(3, true) gives app0 index 3, app1 index 2 and app2
// index 1. The sorted list is therefore app2, app1, app0, and a view that kept the body's order
// would fail.
nlohmann::json Apps(int count, bool promote) {
    nlohmann::json apps = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        apps.push_back(App("app" + std::to_string(i), count - i, promote));
    return apps;
}

class PromotionTest : public sdktest::SdkFixture {
  protected:
    // The server is set first because the manager downloads as it starts. On return the sorted
    // configuration is in use.
    void Serve(const nlohmann::json& config) {
        publisher.SetConfig(config);
        Launch();
        ASSERT_TRUE(UntilConfig());
    }
    // The packages of the entries under a list, in order.
    template <class Item>
    static Strings Entries(const platform::Transform& list) {
        Strings ids;
        for (platform::Transform* child : list.children()) {
            // A child without the component, or one not yet given an app, is listed as "?", so it
            // spoils the comparison instead of going unnoticed.
            Item* item = child->gameObject().GetComponent<Item>();
            ids.push_back(item && item->appInfo ? item->appInfo->packageId : "?");
        }
        return ids;
    }
    Quillon::Sdk::PromotionPanel& Panel() { return *sdk.canvas->exitGamePopup->promotionPanel; }
    Quillon::Sdk::PromotionAppIcon& Icon() { return *sdk.promotionIcon; }
    float IconScale() { return Icon().transform().localScale().x; }
};

TEST_F(PromotionTest, ThePanelKeepsTheFirstItemsBySortIndexAndARebuildReplacesThem) {
    Serve(Config(Apps(5, true)));
    Panel().SetAppInfos(sdk.manager->config()->appInfos);
    // All five apps are promoted, but the panel has room for two: app4 with index 1 and app3 with
    // index 2.
    EXPECT_EQ(Entries<Quillon::Sdk::PromotionPanelItem>(*Panel().listContent),
              (Strings{"app4", "app3"}));
    Panel().SetAppInfos(sdk.manager->config()->appInfos);
    // Replaced entries leave at the end of the frame, so the list is only right again after one
    // has run.
    driver->Frame();
    EXPECT_EQ(Entries<Quillon::Sdk::PromotionPanelItem>(*Panel().listContent),
              (Strings{"app4", "app3"}));

    // The template is parked out of sight under the canvas, once.
    platform::GameObject& parked = Panel().templateAppItem->gameObject();
    EXPECT_EQ(parked.transform().parent(), &sdk.canvas->transform());
    EXPECT_FALSE(parked.activeSelf());
    EXPECT_EQ(parked.transform().anchoredPosition().x, -1000);

    Quillon::Sdk::MoreGamesPopup& more = *sdk.canvas->moreGamesPopup;
    more.SetAppInfos(sdk.manager->config()->appInfos);
    // A second rebuild in the same frame, before the entries of the first are gone, must not leave
    // duplicates.
    more.SetAppInfos(sdk.manager->config()->appInfos);
    driver->Frame();
    EXPECT_EQ(Entries<Quillon::Sdk::MoreGamesAppItem>(*more.listContent),
              (Strings{"app4", "app3", "app2", "app1", "app0"}));
    // Five entries of 100 each.
    EXPECT_EQ(more.listContent->sizeDelta().y, 500);
}

TEST_F(PromotionTest, TheExitPromptShowsThePromotedAppsOnlyWhilePromotionIsOn) {
    nlohmann::json apps = Apps(3, true);
    // This is app1, which would stand between the other two in sorted order.
    apps[1]["promoteIcon"] = false;
    Serve(Config(apps));
    sdk.manager->ExitGame();
    EXPECT_TRUE(sdk.canvas->exitGamePopup->IsShowing());
    EXPECT_EQ(Entries<Quillon::Sdk::PromotionPanelItem>(*Panel().listContent),
              (Strings{"app2", "app0"}));
    // Emptying the list by hand makes a rebuild visible: if the second ExitGame filled the panel
    // again, entries would appear.
    Panel().SetAppInfos({});  // an opening while open must leave this as it is
    sdk.manager->ExitGame();
    driver->Frame();
    EXPECT_TRUE(Panel().listContent->children().empty());

    // The prompt has to be closed first, because ExitGame changes nothing while it is open.
    sdk.canvas->exitGamePopup->Hide(true);
    Seconds(0.5);
    publisher.SetConfig(Config(apps, false));
    sdk.manager->DownloadConfig();
    // Waits for the value itself, since configDownloaded is already true from the first
    // configuration.
    ASSERT_TRUE(Until([&] { return !sdk.manager->config()->promotionEnabled; }));
    sdk.manager->ExitGame();
    driver->Frame();
    EXPECT_TRUE(Panel().listContent->children().empty());
}

TEST_F(PromotionTest, ThePromotionDialogNeedsPromotionAndOffersTheFirstPromotedApp) {
    // The last argument switches promotion off for the whole configuration, although each app in
    // it is marked as promoted.
    Serve(Config(Apps(3, true), false));
    Quillon::Sdk::PromotionPopup& popup = *sdk.canvas->promotionPopup;
    sdk.manager->ShowPromotionPopup();
    driver->Frame();
    EXPECT_FALSE(popup.IsShowing());

    publisher.SetConfig(Config(Apps(3, true)));
    sdk.manager->DownloadConfig();
    ASSERT_TRUE(Until([&] { return sdk.manager->config()->promotionEnabled; }));
    sdk.manager->ShowPromotionPopup();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.appInfo->packageId, "app2");
    EXPECT_EQ(popup.text->text(), "Try Game app2!");
    // The template keeps its placeholder after use, so the name of another app can be filled in
    // later.
    EXPECT_EQ(popup.tryGameText(), "Try {0}!");

    popup.Hide(true);
    Seconds(0.5);
    // Promotion stays on, but no single app is marked for it. The dialog still opens, with the
    // first app in sorted order.
    publisher.SetConfig(Config(Apps(3, false)));
    sdk.manager->DownloadConfig();
    ASSERT_TRUE(Until([&] { return !sdk.manager->config()->appInfos[0]->promoteIcon; }));
    sdk.manager->ShowPromotionPopup();
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.text->text(), "Try Game app2!");
}

TEST_F(PromotionTest, TheMoreGamesDialogDownloadsWhatItNeedsFirst) {
    publisher.Set("/apps/config.json", {500, "down"});
    // Without a retry, the only later downloads are those that the dialog itself asks for.
    Launch([](sdktest::TestSdk& s) { s.manager->retryDownloadConfigWaitSeconds = 0; });
    ASSERT_TRUE(Until([&] { return log.Count("Error when downloading config, error: ") == 1; }));
    Quillon::Sdk::MoreGamesPopup& popup = *sdk.canvas->moreGamesPopup;
    using State = Quillon::Sdk::LoadStatusView::State;
    sdk.manager->ShowMoreGamesPopup();
    // The tap is answered at once, whatever the server does.
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.status.state(), State::Loading);
    // The dialog's own download meets the same 500, and this line marks its end.
    ASSERT_TRUE(Until([&] { return log.Count("get sdk config failed!") == 1; }));
    EXPECT_TRUE(popup.IsShowing()) << "it says there is no connection";
    EXPECT_EQ(popup.status.state(), State::Failed);
    popup.Hide(true);
    Seconds(0.5);

    // None of these three is promoted, yet they are listed: this dialog does not look at
    // promoteIcon.
    nlohmann::json apps = Apps(3, false);
    // The running app and an app without a Google Play link are added as promoted ones, so they
    // can only be missing from the list because of who they are and where they are sold.
    apps.push_back(App("com.quillon.lattix", 0, true));
    apps.push_back(App("iphone_only", 9, true, false));
    publisher.SetConfig(Config(apps));
    sdk.manager->ShowMoreGamesPopup();
    ASSERT_TRUE(Until([&] { return popup.status.state() == State::Ready; }));
    EXPECT_TRUE(popup.IsShowing());
    // One line for each call, the failed one included.
    EXPECT_EQ(log.Count("Show more games popup..."), 2);
    EXPECT_EQ(Entries<Quillon::Sdk::MoreGamesAppItem>(*sdk.canvas->moreGamesPopup->listContent),
              (Strings{"app2", "app1", "app0"}));
}

TEST_F(PromotionTest, AListItemShowsItsAppWithTheRibbonOfItsStyle) {
    nlohmann::json apps = Apps(3, false);
    // The styles are given in body order, but the list shows app2 first, so the expected rows
    // below run the other way.
    apps[0]["bannerStyle"] = 1;
    apps[1]["bannerStyle"] = 2;
    apps[2]["bannerStyle"] = 7;
    Serve(Config(apps));
    Quillon::Sdk::MoreGamesPopup& more = *sdk.canvas->moreGamesPopup;
    more.SetAppInfos(sdk.manager->config()->appInfos);
    struct Expected {
        const char* id;
        bool banner1, banner2;
        platform::Color color;
    };
    // Style 7 of app2 has no ribbon and leaves the status text white; style 2 of app1 shows
    // banner2 with green text, and style 1 of app0 shows banner1 with red.
    const Expected expected[] = {{"app2", false, false, platform::Color::white()},
                                 {"app1", false, true, platform::Color::Hex(0x00FF00)},
                                 {"app0", true, false, platform::Color::Hex(0xFF0000)}};
    // Checked before the loop, which fetches three children by position.
    ASSERT_EQ(more.listContent->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* item = more.listContent->GetChild(i)
                         ->gameObject()
                         .GetComponent<Quillon::Sdk::MoreGamesAppItem>();
        EXPECT_EQ(item->nameText->text(), std::string("Game ") + expected[i].id);
        EXPECT_EQ(item->description->text(), std::string("About ") + expected[i].id);
        EXPECT_EQ(item->status->text(), "New");
        EXPECT_EQ(item->banner1->gameObject().activeSelf(), expected[i].banner1) << i;
        EXPECT_EQ(item->banner2->gameObject().activeSelf(), expected[i].banner2) << i;
        EXPECT_EQ(item->status->color(), expected[i].color) << i;
    }
}

TEST_F(PromotionTest, TappingAnAppOpensItsStorePage) {
    sdktest::UrlRecorder opener;
    Serve(Config(Apps(2, true)));
    sdk.manager->ExitGame();
    // Two apps sort as app1, app0, so the child at position 1 is app0.
    auto* item = Panel()
                     .listContent->GetChild(1)
                     ->gameObject()
                     .GetComponent<Quillon::Sdk::PromotionPanelItem>();
    item->OpenAppLink();
    EXPECT_EQ(opener.Opened(), Strings{"https://127.0.0.1/store/apps/details?id=app0"});
}

TEST_F(PromotionTest, AnIconIsDownloadedOnceAndAFailedOneAgainAtTheNextUse) {
    nlohmann::json apps = Apps(1, true);
    apps[0]["iconUrl"] = publisher.Url("/icons/app0.png");
    publisher.SetIcon("app0", {404, "gone", "text/plain"});
    Serve(Config(apps));
    Quillon::Sdk::PromotionPopup& popup = *sdk.canvas->promotionPopup;
    // Held for the whole test, so that the flags and the texture checked below belong to the same
    // app the dialog shows.
    auto app = sdk.manager->config()->appInfos[0];

    sdk.manager->ShowPromotionPopup();
    // Both conditions are needed. The flag is also false before the download begins, and the
    // request is counted before its answer has been dealt with.
    ASSERT_TRUE(Until([&] {
        return publisher.Requests("/icons/app0.png") == 1 && !app->downloadingIconTexture;
    }));
    EXPECT_FALSE(app->iconTextureDownloaded);
    // A failed download leaves the default icon in the dialog, and iconTextureDownloaded stays
    // false, which lets a later use try again.
    EXPECT_EQ(popup.icon->sprite()->texture(), sdk.manager->defaultIconTexture);
    EXPECT_EQ(log.Count("Downloading app icon: app0 from " + app->iconUrl), 1);

    publisher.SetIcon("app0", {200, sdktest::IconPng(200), "image/png"});
    // The call does not wait: it returns the default texture at once and starts the second
    // download.
    EXPECT_EQ(app->IconTexture(), sdk.manager->defaultIconTexture);  // the next use asks again
    ASSERT_TRUE(Until([&] { return app->iconTextureDownloaded; }));
    driver->Frame();
    ASSERT_TRUE(popup.icon->sprite());
    // The open dialog takes over the new texture by itself; nobody calls SetAppInfo again before
    // this check.
    EXPECT_EQ(popup.icon->sprite()->texture(), app->iconTexture);
    EXPECT_EQ(app->iconTexture->width(), 4);
    EXPECT_EQ(popup.icon->sprite()->pivot(), (platform::Vector2{0.5f, 0.5f}));

    // With the icon in place, neither showing the app again nor asking for its texture sends a
    // request. The total stays at two: the 404 and the success.
    popup.SetAppInfo(app);
    app->IconTexture();
    Seconds(1);
    EXPECT_EQ(publisher.Requests("/icons/app0.png"), 2);
}

TEST_F(PromotionTest, TwoThousandAppsBuildOnlyTheEntriesInViewAndFetchOnlyTheirIcons) {
    constexpr int kApps = 2000;
    nlohmann::json apps = nlohmann::json::array();
    for (int i = 0; i < kApps; ++i) {
        // Here the sort index equals the number, so app i stands in row i.
        nlohmann::json app = App("app" + std::to_string(i), i, false);
        app["iconUrl"] = publisher.Url("/icons/app" + std::to_string(i) + ".png");
        apps.push_back(app);
    }
    // Icons are served for a few rows only. Row 10 is the one that is partly in view at the start,
    // and row 1500 is reached by scrolling.
    for (int i : {0, 10, 1500, kApps - 1}) {
        publisher.SetIcon("app" + std::to_string(i), {200, sdktest::IconPng(100), "image/png"});
    }
    Serve(Config(apps));
    sdk.manager->ShowMoreGamesPopup();
    ASSERT_TRUE(Until([&] { return sdk.canvas->moreGamesPopup->IsShowing(); }));
    Quillon::Sdk::MoreGamesPopup& more = *sdk.canvas->moreGamesPopup;
    // A window of 1000 over entries 100 apart: ten in full and one in part.
    const Strings firstEleven = [] {
        Strings ids;
        for (int i = 0; i < 11; ++i) ids.push_back("app" + std::to_string(i));
        return ids;
    }();
    EXPECT_EQ(Entries<Quillon::Sdk::MoreGamesAppItem>(*more.listContent), firstEleven);
    // The content has its full height of 200000 from the start, so scrolling covers all rows
    // though only eleven entries exist.
    EXPECT_EQ(more.listContent->sizeDelta().y, kApps * 100);
    ASSERT_TRUE(Until([&] { return more.appInfos[10]->iconTextureDownloaded; }));
    // Row 11 is the first below the window, so its icon must not be requested.
    EXPECT_EQ(publisher.Requests("/icons/app11.png"), 0);
    EXPECT_EQ(publisher.Requests("/icons/app1500.png"), 0);

    // Scrolling moves the entries down the list; the apps that come into view fetch their icons.
    more.listContent->SetAnchoredPosition({0, 1500 * 100 + 40});
    driver->Frame();
    EXPECT_EQ(more.firstShown(), 1500u);
    EXPECT_EQ(more.listContent->childCount(), 11);
    auto* top =
        more.listContent->GetChild(0)->gameObject().GetComponent<Quillon::Sdk::MoreGamesAppItem>();
    EXPECT_EQ(top->appInfo->packageId, "app1500");
    // Positions run downwards as negative values, so the entry for row 1500 stands at -150000
    // within the list.
    EXPECT_EQ(top->transform().anchoredPosition().y, -1500 * 100);
    ASSERT_TRUE(Until([&] { return more.appInfos[1500]->iconTextureDownloaded; }));
    driver->Frame();
    EXPECT_EQ(top->icon->sprite()->texture(), more.appInfos[1500]->iconTexture);

    // Past the end the last entry shows the last app.
    more.listContent->SetAnchoredPosition({0, 1e9f});
    driver->Frame();
    EXPECT_EQ(more.firstShown(), static_cast<size_t>(kApps - 11));
    auto* bottom =
        more.listContent->GetChild(10)->gameObject().GetComponent<Quillon::Sdk::MoreGamesAppItem>();
    EXPECT_EQ(bottom->appInfo->packageId, "app1999");

    // However tall the window, no more than kMaxRows entries are made.
    more.viewport->SetSizeDelta({600, 100 * 50});
    // The same apps are given again so that the entries are rebuilt for the new height.
    more.SetAppInfos(more.appInfos);
    driver->Frame();  // the entries it replaced go at the end of the frame
    EXPECT_EQ(static_cast<size_t>(more.listContent->childCount()),
              Quillon::Sdk::MoreGamesPopup::kMaxRows);
}

TEST_F(PromotionTest, AnIconLargerThanTheLimitLeavesTheDefaultIcon) {
    nlohmann::json apps = Apps(1, true);
    apps[0]["iconUrl"] = publisher.Url("/icons/huge.png");
    publisher.SetIcon("huge", {200, lattix_test::GreyPng(16384, 16384), "image/png"});
    Serve(Config(apps));
    auto app = sdk.manager->config()->appInfos[0];
    sdk.manager->ShowPromotionPopup();
    // The answer has been handled once the request is counted and the flag is clear, so the checks
    // below do not run too early.
    ASSERT_TRUE(Until([&] {
        return publisher.Requests("/icons/huge.png") == 1 && !app->downloadingIconTexture;
    }));
    EXPECT_FALSE(app->iconTextureDownloaded);
    EXPECT_EQ(sdk.canvas->promotionPopup->icon->sprite()->texture(),
              sdk.manager->defaultIconTexture);
    // The picture is refused for its measurements, 16384 against 1024 on each side, and the app
    // stays on the default icon as after a failed download.
    EXPECT_EQ(log.Count("picture of 16384 x 16384 is larger than the limit of 1024 x 1024"), 1);
}

TEST_F(PromotionTest, RepeatedTapsShareOneConfigurationDownloadAndAppsShareOneIconDownload) {
    nlohmann::json apps = Apps(300, true);
    // All 300 apps name one address, so the sharing has to go by address and not by app.
    for (auto& app : apps) app["iconUrl"] = publisher.Url("/icons/shared.png");
    publisher.SetConfig(Config(apps));
    publisher.SetIcon("shared", {200, sdktest::IconPng(50), "image/png"});
    // No download at the start, so the one request counted below must come from the taps.
    Launch([](sdktest::TestSdk& s) { s.manager->downloadConfig = false; });
    // The five calls follow each other without a frame in between, so the later ones come while
    // the first download is still under way.
    for (int tap = 0; tap < 5; ++tap) sdk.manager->ShowMoreGamesPopup();
    ASSERT_TRUE(Until([&] {
        return sdk.canvas->moreGamesPopup->status.state() ==
               Quillon::Sdk::LoadStatusView::State::Ready;
    }));
    EXPECT_EQ(publisher.Requests("/apps/config.json"), 1);

    const AppInfoList& shown = sdk.canvas->moreGamesPopup->appInfos;
    for (const auto& app : shown) app->IconTexture();  // every app asks at once
    // One answer has to reach every app that asked, including those without an entry in the list,
    // before the wait ends.
    ASSERT_TRUE(Until([&] {
        return std::all_of(shown.begin(), shown.end(),
                           [](const auto& app) { return app->iconTextureDownloaded; });
    }));
    EXPECT_EQ(publisher.Requests("/icons/shared.png"), 1);
}

class PromotionIconTest : public PromotionTest {
  protected:
    // The clock moves only after Launch, because the start records the first open time. Moved
    // earlier, it would be recorded along with it and the day count would stay at 0.
    void ServeDay(const nlohmann::json& config, int day) {
        publisher.SetConfig(config);
        Launch();
        platform::Clock::AdvanceFixedNow(static_cast<int64_t>(day) * 86400);
        ASSERT_TRUE(UntilConfig());
    }
    // The highest scale the icon takes over the next seconds of game time.
    float PeakScale(double seconds) {
        float peak = 0;
        // Counts 60 frames to a second, so half a second gives 30 frames.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            driver->Frame();
            // Sampled after each frame, because the pulse has returned to its normal scale by the
            // end of the animation and a single reading would miss it.
            peak = std::max(peak, IconScale());
        }
        return peak;
    }
    // Runs to the next change of app.
    void UntilChange() {
        // Read before the wait, so changes that have already happened do not end it.
        const int count = Icon().changeAppCount;
        ASSERT_TRUE(driver->RunUntil([&] { return Icon().changeAppCount > count; }, 60 * 60));
    }
};

TEST_F(PromotionIconTest, ItAppearsOnlyFromTheEnableDay) {
    ServeDay(Config(Apps(2, true)), 2);
    Seconds(5);
    EXPECT_FALSE(Icon().IsShowing());
    // Moves the count from day 2 to day 3. The running icon has to notice this by itself, without
    // a restart or a new download.
    platform::Clock::AdvanceFixedNow(86400);
    Seconds(3.1);
    EXPECT_TRUE(Icon().IsShowing());
    // The scale has settled at its normal value and is not caught partway through appearing.
    EXPECT_EQ(IconScale(), 1);
}

TEST_F(PromotionIconTest, ThreeAppsTakeTurnsEveryRefreshTime) {
    ServeDay(Config(Apps(3, true)), 3);
    Seconds(1.5);
    ASSERT_TRUE(Icon().IsShowing());
    std::vector<int> indexes{Icon().index};
    for (int i = 0; i < 4; ++i) {
        Seconds(Icon().refreshTime);
        indexes.push_back(Icon().index);
    }
    // With three apps the index goes back to 0 after 2. Five readings span four refresh times,
    // hence four changes.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(Icon().changeAppCount, 4);
    EXPECT_EQ(Icon().icon->sprite()->texture(), sdk.manager->defaultIconTexture);
}

TEST_F(PromotionIconTest, OneAppPulsesAtItsFirstChangeOnly) {
    ServeDay(Config(Apps(1, true)), 3);
    Seconds(1.5);
    ASSERT_TRUE(Icon().IsShowing());
    UntilChange();
    EXPECT_TRUE(sdk.particle->isPlaying());
    // The pulse must clearly exceed the normal scale within the animation time and be back at
    // exactly 1 when that time is over.
    EXPECT_GT(PeakScale(Icon().animDuration), 1.05f);
    EXPECT_EQ(IconScale(), 1);
    // The particles run on their own duration, so they are checked again only after that has
    // passed too.
    Seconds(Icon().particleDuration);
    EXPECT_FALSE(sdk.particle->isPlaying());

    // Two more refresh times bring neither a pulse nor a counted change: with one app there is
    // nothing to turn to, and the index stays at 0.
    EXPECT_EQ(PeakScale(2 * Icon().refreshTime), 1);
    EXPECT_EQ(Icon().changeAppCount, 1);
    EXPECT_EQ(Icon().index, 0);
}

TEST_F(PromotionIconTest, PromotionSwitchedOffHidesIt) {
    ServeDay(Config(Apps(2, true)), 3);
    Seconds(1.5);
    ASSERT_TRUE(Icon().IsShowing());
    // The same two apps with promotion off, so the switch alone must be what hides the icon.
    publisher.SetConfig(Config(Apps(2, true), false));
    sdk.manager->DownloadConfig();
    ASSERT_TRUE(Until([&] { return !sdk.manager->config()->promotionEnabled; }));
    Seconds(3.1);
    EXPECT_FALSE(Icon().IsShowing());
    // A hidden icon must also stop taking turns, so the count stays the same for longer than one
    // refresh time.
    const int count = Icon().changeAppCount;
    Seconds(Icon().refreshTime + 1);
    EXPECT_EQ(Icon().changeAppCount, count);
}

}  // namespace
