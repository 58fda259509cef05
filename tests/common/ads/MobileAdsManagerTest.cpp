/*
 * Runs the ads manager in a headless world against the mediation SDK's stub, whose loading,
 * outcome and video lifetime are chosen through settings. Each test drives frames until a log
 * line, a callback or a state appears, since part of the work happens on an SDK thread. Log lines
 * give the order and game time of events, while a list of notes shows which callbacks ran. The SDK
 * and the settings outlive a single test, so the fixture resets the one and restores the other
 * around each. Small probe components show what the rest of the game sees while a video plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "common/ads/MobileAdsManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/sdks/AdMediationSdk.h"

using platform::AdMediationSdk;
using Quillon::Common::MobileAdsManager;

namespace {

// Registers the settings before any test overrides them, so that they restore to their type.
struct SettingsRegistered {
    SettingsRegistered() {
        AdMediationSdk::RegisterSettings();
        MobileAdsManager::RegisterSettings();
    }
};

class MobileAdsTest : public ::testing::Test {
  protected:
    // The body runs after all members are built, so the SDK is reset with the overridden settings
    // in force and the log already recording.
    MobileAdsTest() {
        AdMediationSdk::Instance().Reset();
        MobileAdsManager::SetSdkManagerReady([] { return true; });
    }
    // The hook is static and may hold a lambda that refers to a test's local variable, so it must
    // not outlive the test.
    ~MobileAdsTest() override { MobileAdsManager::SetSdkManagerReady(nullptr); }

    MobileAdsManager* AddManager() {
        return world.CreateGameObject("Ads")->AddComponent<MobileAdsManager>();
    }
    // A started manager with a rewarded video loaded.
    MobileAdsManager* StartedWithVideo() {
        // An EXPECT, because GoogleTest's ASSERT macros can only be used in functions that return
        // void. After a timeout the manager is still returned and the test goes on.
        MobileAdsManager* manager = AddManager();
        EXPECT_TRUE(adstest::RunUntil(driver, [manager] { return manager->IsRewardedLoaded(); }));
        return manager;
    }
    // The count covers every matching line since the fixture was built, not just new ones. To wait
    // for a further line, pass the earlier count plus one.
    bool RunUntilLogged(const std::string& line, int count = 1) {
        return adstest::RunUntil(driver, [&] { return logs.Count(line) >= count; });
    }
    MobileAdsManager::Callback Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // The next video played straight through the SDK, so no new callbacks are stored.
    void PlayThroughSdkOnly(MobileAdsManager& manager) {
        ASSERT_TRUE(adstest::RunUntil(driver, [&] { return manager.IsRewardedLoaded(); }));
        // Counted before the show, so that an earlier video's close cannot satisfy the wait below.
        const int closed = logs.Count("Rewarded closed");
        AdMediationSdk::Instance().ShowRewardedVideo(manager.GetRewardedAdUnitId());
        ASSERT_TRUE(RunUntilLogged("Rewarded closed", closed + 1));
    }

    // Declaration order matters: members are built from top to bottom, so the settings are
    // registered before the overrides read the old values. They are destroyed in reverse, so the
    // driver and world go while the log still records, and the settings are restored after that.
    SettingsRegistered registered;
    adstest::ScopedSetting loadAtOnce{"ads.stub_load_seconds", 0.0};
    adstest::ScopedSetting behaviour{"ads.stub_behaviour", "fill"};
    adstest::LogRecorder logs;
    platform::World world;
    platform::HeadlessDriver driver{world};
    std::vector<std::string> calls;
};

TEST_F(MobileAdsTest, RewardThenCloseCallEachCallbackOnceAndALaterCloseCallsNothing) {
    MobileAdsManager* manager = StartedWithVideo();
    EXPECT_TRUE(manager->ShowRewardedAd(Note("closed"), Note("rewarded")));
    // Both notes are awaited, since the show call returns before the video has been played.
    ASSERT_TRUE(adstest::RunUntil(driver, [&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));

    // The close requested the next video; its reward and close find no pending callbacks.
    PlayThroughSdkOnly(*manager);
    // Two rewards in the log but still two notes prove that the second video did pay out and found
    // nothing to call.
    EXPECT_EQ(logs.Count("Rewarded earn reward: reward 1"), 2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MobileAdsTest, SecondShowWhileTheVideoIsOpenReplacesBothCallbacks) {
    MobileAdsManager* manager = StartedWithVideo();
    manager->ShowRewardedAd(Note("first closed"), Note("first rewarded"));
    // Waiting for this line puts the second call in the middle of the first video, which then ends
    // with the second pair of callbacks.
    ASSERT_TRUE(RunUntilLogged("Rewarded shown"));
    manager->ShowRewardedAd(Note("second closed"), Note("second rewarded"));
    ASSERT_TRUE(RunUntilLogged("Rewarded closed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"second rewarded", "second closed"}));
}

TEST_F(MobileAdsTest, EveryFailedLoadIsRetriedOneSecondAfterItsFailure) {
    behaviour.Set("nofill");
    MobileAdsManager* manager = AddManager();
    // Four requests guarantee that each of the first three failures has the request that followed
    // it: failure 0 is compared with request 1, failure 2 with request 3.
    ASSERT_TRUE(RunUntilLogged("[AdMediationSdk] Requesting rewarded video", 4));
    const auto failures = logs.Times("Rewarded failed to load: No fill");
    const auto retries = logs.Times("Rewarded retry loading...");
    const auto requests = logs.Times("[AdMediationSdk] Requesting rewarded video");
    ASSERT_GE(failures.size(), 3u);
    ASSERT_GE(retries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(retries[i], failures[i]);
        // The slack is 1.5 / 60 = 0.025 s, because a wait can only end on a frame and so may
        // overrun a little.
        EXPECT_NEAR(requests[i + 1] - failures[i], manager->RetryWaitTime(), 1.5 / 60);
    }
    EXPECT_FALSE(manager->IsRewardedLoaded());
}

TEST_F(MobileAdsTest, WithoutRetryAFailedLoadIsTheLastRequest) {
    behaviour.Set("nofill");
    MobileAdsManager* manager = AddManager();
    // Set before any frame runs, so the first failure already finds it off.
    manager->retryLoadIfFailed = false;
    ASSERT_TRUE(RunUntilLogged("Rewarded failed to load: "));
    // An absent retry can only be shown by letting time pass; the counts below are taken after
    // five seconds without one.
    driver.RunSeconds(5);
    EXPECT_EQ(logs.Count("[AdMediationSdk] Requesting rewarded video"), 1);
    EXPECT_EQ(logs.Count("Rewarded retry loading..."), 0);
}

TEST_F(MobileAdsTest, FailedPlayClearsBothCallbacksWithoutCallingThem) {
    behaviour.Set("failplay");
    MobileAdsManager* manager = StartedWithVideo();
    manager->ShowRewardedAd(Note("closed"), Note("rewarded"));
    ASSERT_TRUE(RunUntilLogged("Rewarded failed to play "));

    behaviour.Set("fill");
    manager->LoadRewardedAd();
    // If the failed show had left its callbacks stored, this video's reward and close would run
    // them and the list would not stay empty.
    PlayThroughSdkOnly(*manager);
    EXPECT_TRUE(calls.empty());
}

// A video that fails to play, or expires before its show, is gone as after a close: without a new
// request no video would be offered for the rest of the run.
struct LostVideoCase {
    const char* name;
    const char* behaviour;
    double lifetimeSeconds;
    bool shown;
    // Start of the log line that marks the video as lost.
    const char* lossLine;
};
// GoogleTest picks this up to print a case by name in its messages instead of as raw bytes.
void PrintTo(const LostVideoCase& c, std::ostream* os) { *os << c.name; }

class LostVideoTest : public MobileAdsTest, public ::testing::WithParamInterface<LostVideoCase> {
  protected:
    // Built after the base fixture, hence after the settings are registered, and restored before
    // the base is torn down.
    adstest::ScopedSetting lifetime{"ads.stub_video_lifetime_seconds", 3600.0};
};

TEST_P(LostVideoTest, IsReplacedByANewRequestAsAfterAClose) {
    const LostVideoCase& c = GetParam();
    behaviour.Set(c.behaviour);
    lifetime.Set(c.lifetimeSeconds);
    MobileAdsManager* manager = StartedWithVideo();
    if (c.shown) manager->ShowRewardedAd(Note("closed"), Note("rewarded"));
    ASSERT_TRUE(RunUntilLogged(c.lossLine));
    lifetime.Set(3600.0);  // the next video stays
    ASSERT_TRUE(RunUntilLogged("[AdMediationSdk] Requesting rewarded video", 2));
    EXPECT_TRUE(adstest::RunUntil(driver, [&] { return manager->IsRewardedLoaded(); }));
    EXPECT_TRUE(calls.empty()) << "neither callback of a video that did not play";
    // No close was logged, so the second request came from the loss itself.
    EXPECT_EQ(logs.Count("Rewarded closed"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LostVideoTest,
                         ::testing::Values(LostVideoCase{"FailedToPlay", "failplay", 3600, true,
                                                         "Rewarded failed to play "},
                                           LostVideoCase{"Expired", "fill", 0.05, false,
                                                         "Rewarded expired"}),
                         [](const ::testing::TestParamInfo<LostVideoCase>& info) {
                             // This becomes part of the test's name, so it must be unique and hold
                             // only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(MobileAdsTest, BeforeTheAdsStartShowsAnswerFalseAndCloseAtOnce) {
    bool sdkManagerExists = false;
    // Replaces the fixture's hook, which answers true, so that the manager stays in its waiting
    // state until the flag changes.
    MobileAdsManager::SetSdkManagerReady([&] { return sdkManagerExists; });
    MobileAdsManager* manager = AddManager();
    int initialized = 0;
    manager->OnInitialized.Subscribe([&] { ++initialized; });
    driver.RunSeconds(2.5);
    EXPECT_EQ(logs.Count("Initializing ads"), 1);
    EXPECT_EQ(logs.Count("Wait sdk manager..."), 2);

    // A refused show still runs the close callback before returning, so a caller that continues on
    // close is not left hanging; the reward callback is not run.
    EXPECT_FALSE(manager->ShowRewardedAd(Note("closed"), Note("rewarded")));
    EXPECT_FALSE(manager->ShowInterstitialAd(Note("interstitial closed")));
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "interstitial closed"}));

    sdkManagerExists = true;
    driver.RunSeconds(1.1);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(initialized, 1);
    calls.clear();
    // Being initialized changes nothing here: with no interstitial loaded, the show is refused and
    // closes at once as before.
    EXPECT_FALSE(manager->ShowInterstitialAd(Note("interstitial closed")));
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial closed"}));
    EXPECT_FALSE(manager->IsInterstitialLoaded());
}

TEST_F(MobileAdsTest, ASecondManagerRemovesItselfAndInstanceKeepsTheFirst) {
    // No manager was added, so this call creates one on its own object; the name checked below
    // differs from the "Ads" that AddManager uses.
    MobileAdsManager* first = MobileAdsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "MobileAdsManager");
    // A Ref rather than a plain pointer, because it tests false once its component is destroyed,
    // whereas a plain pointer would dangle.
    platform::Ref<MobileAdsManager> second = AddManager();
    EXPECT_FALSE(second);
    EXPECT_EQ(logs.Count("Duplicate MobileAdsManager!"), 1);
    EXPECT_EQ(MobileAdsManager::Instance(), first);
}

TEST_F(MobileAdsTest, EventsRaisedOnTheSdkThreadRunOnTheMainThreadInOrder) {
    AdMediationSdk& sdk = AdMediationSdk::Instance();
    const std::thread::id main = std::this_thread::get_id();
    // Atomic because the handler below, subscribed straight to the SDK, runs on whichever thread
    // raises the event.
    std::atomic<int> offMainThread = 0;
    const int token = sdk.OnRewardedVideoShownEvent.Subscribe([&](const std::string&) {
        if (std::this_thread::get_id() != main) ++offMainThread;
    });
    MobileAdsManager* manager = StartedWithVideo();
    manager->ShowRewardedAd(nullptr, nullptr);
    // The first such line comes from the initial load, the second from the load after the close,
    // so the whole cycle is in the log.
    ASSERT_TRUE(RunUntilLogged("Rewarded loaded", 2));
    sdk.OnRewardedVideoShownEvent.Unsubscribe(token);

    // One show raised one event off the main thread, which gives the main-thread check on the
    // manager's log lines below its meaning.
    EXPECT_EQ(offMainThread, 1);
    std::vector<std::string> order;
    for (const auto& line : logs.StartingWith("Rewarded ")) {
        EXPECT_TRUE(line.onMainThread) << line.text;
        order.push_back(line.text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Rewarded loaded", "Rewarded shown",
                                               "Rewarded earn reward: reward 1", "Rewarded closed",
                                               "Rewarded loaded"}));
}

// Counts the frames its routine sees and the pause messages it gets.
struct Probe : platform::Component {
    int routineSteps = 0;
    std::vector<bool> pauses;
    void Start() override { StartCoroutine(Count()); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    platform::Routine Count() {
        for (;;) {
            // Waits before counting, so a step is added only when a later frame resumes the
            // routine.
            co_await platform::NextFrame();
            ++routineSteps;
        }
    }
};

// Counts the back-key presses its Update sees, as the game's screens and popups read the key.
struct BackKeyProbe : platform::Component {
    int presses = 0;
    void Update() override {
        presses += platform::Input::GetKeyDown(platform::KeyCode::Escape) ? 1 : 0;
    }
};

TEST_F(MobileAdsTest, TheVideoTakesTheBackKeyWhileItPlaysAndDoesNothingWithIt) {
    // Made first, so that its Update would come before the overlay's.
    auto* probe = world.CreateGameObject("Probe")->AddComponent<BackKeyProbe>();
    MobileAdsManager* manager = StartedWithVideo();
    bool closed = false;
    manager->ShowRewardedAd([&] { closed = true; }, nullptr);
    ASSERT_TRUE(adstest::RunUntil(driver, [&] { return world.timeFrozen(); }));
    // Press and release are queued together, then two frames run so that the key is handled before
    // the next check or press.
    auto pressBack = [&] {
        platform::Input::QueueKey(platform::KeyCode::Escape, true);
        platform::Input::QueueKey(platform::KeyCode::Escape, false);
        driver.RunFrames(2);
    };
    pressBack();
    pressBack();
    EXPECT_EQ(probe->presses, 0);
    EXPECT_NE(world.Find("AdOverlay"), nullptr) << "the key does not close the video either";
    ASSERT_TRUE(adstest::RunUntil(driver, [&] { return closed; }));
    // Exactly one press shows that the probe works and that the two made during the video were not
    // merely held back.
    pressBack();
    EXPECT_EQ(probe->presses, 1) << "the game has the key again";
}

TEST_F(MobileAdsTest, GameTimeAndRoutinesStandStillWhileTheVideoPlays) {
    auto* probe = world.CreateGameObject("Probe")->AddComponent<Probe>();
    MobileAdsManager* manager = StartedWithVideo();
    bool rewarded = false;
    bool closed = false;
    manager->ShowRewardedAd([&] { closed = true; }, [&] { rewarded = true; });
    ASSERT_TRUE(adstest::RunUntil(driver, [&] { return world.timeFrozen(); }));
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    // Readings taken once the freeze has begun; they are compared exactly, since neither may move
    // at all.
    const double gameTime = platform::Time::timeAsDouble();
    const int steps = probe->routineSteps;

    // The driver's seconds go on while game time is frozen, so the countdown advances: no close
    // button at 4.5 s, but one at 4.5 + 0.6 = 5.1 s.
    driver.RunSeconds(4.5);
    EXPECT_EQ(platform::Time::timeAsDouble(), gameTime);
    EXPECT_EQ(probe->routineSteps, steps);
    EXPECT_NE(world.Find("AdOverlay"), nullptr);
    EXPECT_EQ(world.Find("AdCloseButton"), nullptr);

    driver.RunSeconds(0.6);  // the countdown is over: the close button shows
    EXPECT_NE(world.Find("AdCloseButton"), nullptr);
    ASSERT_TRUE(adstest::RunUntil(driver, [&] { return closed; }));
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(world.timeFrozen());
    EXPECT_EQ(world.Find("AdOverlay"), nullptr);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    driver.RunFrames(2);
    EXPECT_GT(platform::Time::timeAsDouble(), gameTime);
    EXPECT_GT(probe->routineSteps, steps);
}

}  // namespace
