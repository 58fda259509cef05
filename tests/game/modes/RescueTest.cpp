// A lost game: the free revive, then the second chance paid with a video, then the game-over
// popup with its count of games.
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "RescueFixture.h"
#include "common/ads/MobileAdsManager.h"
#include "common/framework/ScreenManager.h"
#include "common/services/LocalizationManager.h"
#include "game/modes/DataInGame.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ElementLocator.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdks/AdMediationSdk.h"

using lattix::testing::GameFixture;
using lattix::testing::RescueFixture;
using Quillon::Common::MobileAdsManager;
using json = nlohmann::ordered_json;

namespace {

// What Checkerboard() leaves once rows 2 to 7 are emptied. Rows are listed from 9 down to 0: cell
// (9,0) has an odd sum and is free, hence the leading dot, while (9,1) is even and filled.
const json kMiddleCleared =
    json::array({".#.#.#.#.#", "#.#.#.#.#.", "..........", "..........", "..........", "..........",
                 "..........", "..........", ".#.#.#.#.#", "#.#.#.#.#."});

class RescueTest : public RescueFixture {
  protected:
    // Runs frames until the predicate holds (at most `seconds` of game time).
    bool RunUntil(const std::function<bool()>& predicate, double seconds = 10) {
        // Sixty frames make one second of game time, so the default 10 gives 600 frames. The
        // predicate is tried before each frame, so a condition that already holds costs no time,
        // and once more after the last one.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (predicate()) return true;
            Frames(1);
        }
        return predicate();
    }
    // Waits up to ten seconds of game time for exactly these popups, order included. For none,
    // pass json::array(), since empty braces do not make an empty array.
    bool PopupsAre(const json& ids) {
        return RunUntil([&] { return OpenPopups() == ids; });
    }
    // Looked up by name on every call and dereferenced at once, so call it only while the second
    // chance is on screen.
    platform::UI::Button& WatchButton() {
        return *platform::UI::LocateElement(*platform::World::Current(), "SecondChanceWatch")
                    ->object->GetComponent<platform::UI::Button>();
    }
    platform::UI::Text& Message() {
        for (auto* text :
             SecondChance().gameObject().GetComponentsInChildren<platform::UI::Text>()) {
            if (text->gameObject().name() == "Message") return *text;
        }
        // Throwing ends the test with a reason, where a null pointer would bring down the whole
        // run.
        throw std::runtime_error("the second chance has no message");
    }
    // No piece of the tray fits the board: the dealer's test starts the sweep into the loss.
    void LoseByNoFit() {
        // The pieces are those LoseWith puts in the tray, but here the game has to find the loss
        // by itself. That takes a while, so callers wait with PopupsAre instead of reading the
        // popups right away.
        NoBoostersLeft();
        Deal({1, 2, 9});
    }
};

// One game is lost twice. The first loss takes the free revive, the second is offered the video
// and declines it, and only then is the game over. The 12 points set at the start must come
// through both losses unchanged.
TEST_F(RescueTest, FreeReviveThenSecondChanceThenGameOverEachClearingTheMiddleWithoutPoints) {
    LaunchAndStart();
    AddPoints(12);
    Occupy(Checkerboard());
    LoseByNoFit();
    ASSERT_TRUE(PopupsAre({"free_revive"})) << "first loss";
    EXPECT_TRUE(PopupOf<FreeRevivePopup>("free_revive").notifyText->gameObject().activeSelf());
    EXPECT_FALSE(PopupOf<FreeRevivePopup>("free_revive").bombNotifyText->gameObject().activeSelf())
        << "no bomb went off";
    EXPECT_TRUE(Game().GetCurrentDataMode()->freeReviveUsed);
    EXPECT_FALSE(Game().GetCurrentDataMode()->secondChanceUsed);
    // Just short of the second the popup stays, so one that closed early would be caught here.
    Seconds(0.9);
    EXPECT_EQ(OpenPopups(), json({"free_revive"})) << "it stays a second";
    ASSERT_TRUE(PopupsAre(json::array()));
    Frames(3);
    EXPECT_EQ(Dump()["board"], kMiddleCleared);
    EXPECT_EQ(Game().CurrentScore(), 12) << "the rescue scores nothing";
    Seconds(0.45);
    EXPECT_TRUE(Play().IsPlayingGame());
    EXPECT_TRUE(Play().CanClickPiece());

    // Rows 0, 1, 8 and 9 still hold their pattern after the rescue, so refilling rows 2 to 7 makes
    // the full checkerboard again.
    Occupy(Checkerboard(2, 7));
    LoseByNoFit();
    ASSERT_TRUE(PopupsAre({"second_chance"})) << "second loss";
    // The flag is already set while the popup still waits for an answer.
    EXPECT_TRUE(Game().GetCurrentDataMode()->secondChanceUsed) << "used once offered";
    EXPECT_FALSE(Play().CanClickPiece());
    ASSERT_EQ(Run("wait 0.5\nclick SecondChanceNoThanks"), 0) << lastScriptMessage_;
    ASSERT_TRUE(PopupsAre({"game_over"}));
    EXPECT_EQ(GameOverOne().scoreText->text(), "12");
    // Two losses but one finished game: a loss that was rescued is not counted.
    EXPECT_EQ(Game().GameCount(), 1);
    EXPECT_FALSE(Game().GetCurrentDataMode()->freeReviveUsed) << "the game was cleared";

    ASSERT_EQ(Run("wait 0.5\nclick GameOverReplay"), 0) << lastScriptMessage_;
    ASSERT_TRUE(PopupsAre(json::array()));
    EXPECT_EQ(Game().CurrentScore(), 0);
    EXPECT_EQ(Occupied(), 0);
}

TEST_F(RescueTest, ThirdLossShowsTheGameOverAtOnceWithScoreAndBest) {
    LaunchAndStart();
    AddPoints(30);
    // With both rescues marked as used, the game manager has only the game over left to choose.
    // LoseWith runs the one frame it needs, so the popups can be read without waiting.
    LoseWith(true, true);
    EXPECT_EQ(OpenPopups(), json({"game_over"}));
    EXPECT_EQ(GameOverOne().scoreText->text(), "30");
    EXPECT_EQ(GameOverOne().bestScoreText->text(), "30");
    EXPECT_TRUE(GameOverOne().newBest->activeSelf()) << "the score is the best";
    // LogCount compares beginnings of lines, so this would match a count of 10 as well; with a
    // single game finished it can only be the first.
    EXPECT_EQ(LogCount("GameOverPopup: gameCount 1"), 1);
    const auto events = AnalyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_end"), events.end());

    // A second game below the best: no mark.
    ASSERT_EQ(Run("wait 0.5\nclick GameOverReplay\nwait 0.3"), 0) << lastScriptMessage_;
    // Eight points against the best of 30 from the first game, so the best stays and the mark must
    // go.
    AddPoints(8);
    LoseWith(true, true);
    EXPECT_EQ(GameOverOne().scoreText->text(), "8");
    EXPECT_EQ(GameOverOne().bestScoreText->text(), "30");
    EXPECT_FALSE(GameOverOne().newBest->activeSelf());
}

TEST_F(RescueTest, CountdownShowsFiveThenEverySecondDownToZeroAndEndsTheGameAFifthLater) {
    LaunchAndStart();
    LoseWith(true, false);
    // The reference is used after the popup has closed too: the ring is read once more at the end.
    SecondChancePopup& popup = SecondChance();
    EXPECT_FLOAT_EQ(popup.fillSecondChance->fillAmount(), 1);
    // How long each number stays, and the ring emptying all along.
    std::vector<std::pair<std::string, double>> shown;
    // Minus one stands for "not seen yet" in both times.
    double now = 0, closedAt = -1, gameOverAt = -1;
    float fill = 1;
    bool emptying = true;
    // The numbers should take 0.4 + 4 x 1 + 1.2 = 5.6 seconds, so seven leaves room for a late end
    // without looping forever.
    while (now < 7 && gameOverAt < 0) {
        const std::string text = popup.durationText->text();
        if (popup.IsShowing()) {
            // A changed text opens a new entry and each frame on screen adds a sixtieth of a
            // second to the latest one; the 5, for example, should gather about 24 frames.
            if (shown.empty() || shown.back().first != text) shown.push_back({text, 0});
            shown.back().second += 1.0 / 60;
            emptying = emptying && popup.fillSecondChance->fillAmount() <= fill;
            fill = popup.fillSecondChance->fillAmount();
        } else if (closedAt < 0) {
            closedAt = now;
        }
        if (OpenPopups() == json({"game_over"}) && gameOverAt < 0) gameOverAt = now;
        Frames(1);
        now += 1.0 / 60;
    }
    ASSERT_EQ(shown.size(), 6u);
    const char* numbers[] = {"5", "4", "3", "2", "1", "0"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].first, numbers[i]);
        // The 5 stays only 0.4 seconds and the next four numbers a full second each. The tolerance
        // is three frames.
        EXPECT_NEAR(shown[i].second, i == 0 ? 0.4 : 1.0, 0.05) << numbers[i];
    }
    // The last second, then the 0.2 s to the end, which the popup spends on screen: the game over
    // takes its place at once, and the board never shows undimmed between the two.
    EXPECT_EQ(shown[5].first, "0");
    EXPECT_NEAR(shown[5].second, 1.2, 0.05);
    EXPECT_TRUE(emptying);
    EXPECT_FLOAT_EQ(popup.fillSecondChance->fillAmount(), 0);
    ASSERT_GT(closedAt, 0);
    // 0.02 seconds is little more than one frame. A game over that never came would leave -1 and
    // fail here too, since closedAt is known to be positive.
    EXPECT_NEAR(gameOverAt, closedAt, 0.02);
}

TEST_F(RescueTest, TheCountdownWaitsWhileTheApplicationIsAway) {
    LaunchAndStart();
    LoseWith(true, false);
    ASSERT_EQ(Run("wait 1.5"), 0);
    const std::string before = SecondChance().durationText->text();
    ASSERT_EQ(Run("pause"), 0);  // the window lost its focus
    // Over three times the whole countdown, so a clock still running would surely have ended the
    // game.
    Seconds(20);
    EXPECT_EQ(OpenPopups(), json({"second_chance"})) << "the time did not run out meanwhile";
    EXPECT_EQ(SecondChance().durationText->text(), before);
    ASSERT_EQ(Run("resume"), 0);
    EXPECT_TRUE(PopupsAre({"game_over"})) << "it runs on once back";
}

// LaunchAndStart sets the ad stub to "nofill", so no video ever loads in this test. The press is
// tried twice: by a click on the disabled button, which must do nothing, then by calling the
// handler directly.
TEST_F(RescueTest, WithoutAVideoWatchTakesNoPressALateOneShowsTheNoticeAndTheCountdownGoesOn) {
    LaunchAndStart();
    LoseWith(true, false);
    Seconds(1);
    EXPECT_FALSE(WatchButton().IsInteractable());
    const float left = SecondChance().duration;
    ASSERT_EQ(Run("click SecondChanceWatch"), 0) << lastScriptMessage_;
    EXPECT_FALSE(NoticeShown());
    // A press that came before the next check found the video gone.
    SecondChance().OnEventYes();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(NotifyPanel::Instance()->notifyText->text(),
              Quillon::Common::LocalizationManager::Instance()->GetLocalizedText(
                  "Ads is Loading, please try later"));
    EXPECT_TRUE(SecondChance().isUpdate);
    // Less time left than before the press shows that the countdown kept running, not merely that
    // its flag is still set.
    EXPECT_LT(SecondChance().duration, left);
    const auto events = AnalyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "rewarded_ad_not_loaded:second_chance"),
              events.end());
    ASSERT_TRUE(PopupsAre({"game_over"})) << "the time still runs out";
}

TEST_F(RescueTest, TheOfferSaysItClearsTheSixMiddleRows) {
    LaunchAndStart();
    LoseWith(true, false);
    auto& localization = *Quillon::Common::LocalizationManager::Instance();
    // The popup stays open through both changes of language, so a text already on screen has to
    // follow them.
    for (auto [language, text] :
         {std::pair{platform::SystemLanguage::English,
                    "Watch a video to clear the six middle rows and keep playing"},
          std::pair{platform::SystemLanguage::German,
                    "Sieh dir ein Video an, um die sechs mittleren Reihen zu leeren und "
                    "weiterzuspielen"}}) {
        localization.SetLanguage(language);
        localization.RefreshAll();
        EXPECT_EQ(Message().text(), text);
    }
}

// The ad stand-in, quick to load and to play.
class WatchedVideoTest : public RescueTest {
  protected:
    WatchedVideoTest() {
        platform::AdMediationSdk::RegisterSettings();
        MobileAdsManager::RegisterSettings();
        platform::AdMediationSdk::Instance().Reset();
    }
    void LaunchWithVideos() {
        // LaunchAndStart applies its own defaults first and these after them, so "fill" replaces
        // its "nofill".
        LaunchAndStart(
            {"ads.stub_behaviour=fill", "ads.stub_load_seconds=0", "ads.stub_video_seconds=0.5"});
    }
    // The stand-in loads on its own thread: bounded by the real clock.
    bool VideoLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!MobileAdsManager::Instance()->IsRewardedLoaded()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            // Frames run much faster than real time; the short sleep gives the loading thread a
            // chance to get on.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool RewardedAndClosed() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for both signs, the popups gone and the closing of the video logged, whichever
        // comes first.
        while (OpenPopups() != json::array() || LogCount("Rewarded closed") == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
};

TEST_F(WatchedVideoTest, AWatchedVideoClearsTheMiddleRowsWithoutPointsAndPlayGoesOn) {
    LaunchWithVideos();
    ASSERT_TRUE(VideoLoaded());
    AddPoints(5);
    Occupy(Checkerboard());
    LoseWith(true, false);
    ASSERT_EQ(Run("wait 1"), 0);
    EXPECT_TRUE(WatchButton().IsInteractable()) << "a video is loaded";
    ASSERT_EQ(Run("click SecondChanceWatch"), 0) << lastScriptMessage_;
    EXPECT_FALSE(NoticeShown());
    ASSERT_TRUE(RewardedAndClosed());
    Frames(3);
    EXPECT_EQ(Dump()["board"], kMiddleCleared);
    EXPECT_EQ(Game().CurrentScore(), 5);
    Seconds(0.45);
    EXPECT_TRUE(Play().IsPlayingGame());
    EXPECT_TRUE(Play().CanClickPiece());
    const auto events = AnalyticsEvents();
    const std::vector<std::string> wanted{"show_rewarded_ad:second_chance",
                                          "earn_rewards:second_chance"};
    auto it = events.begin();
    for (const std::string& name : wanted) {
        // Each search begins where the last one ended, so a reward recorded only before the video
        // was shown would not be found.
        it = std::find(it, events.end(), name);
        EXPECT_NE(it, events.end()) << name << " in order";
    }
    // Longer than the full 5.6 seconds of the countdown, so one left running behind the closed
    // popup would show its game over by now.
    Seconds(6);
    EXPECT_EQ(OpenPopups(), json::array()) << "the countdown does not end the rescued game";
}

struct RatingCase {
    const char* name;
    // A bare nullopt leaves the outer optional empty and no hook is installed; a wrapped true or
    // false is the answer the hook gives.
    std::optional<std::optional<bool>> prompt;  // no hook; or what the hook answers
    std::vector<int> asked;                     // game counts at which the hook was asked
    // A prompt that is shown takes the place of the ad: asked at games 3, 6 and 9, it leaves 9 - 3
    // = 6 attempts. When none is shown, all nine remain.
    int interstitialAttempts;                   // of nine game overs

    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }
};

class RatingTest : public RescueTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, EveryThirdFinishedGameAsksForARating) {
    const RatingCase& c = GetParam();
    LaunchAndStart();
    std::vector<int> asked;
    GameOverPopup::SetRatePrompt(nullptr);
    if (c.prompt) {
        GameOverPopup::SetRatePrompt([&, answer = *c.prompt] {
            asked.push_back(Game().GameCount());
            return answer;
        });
    }
    for (int game = 1; game <= 9; ++game) {
        // Both rescues count as used, so every round is one finished game.
        LoseWith(true, true);
        ASSERT_EQ(Run("wait 0.4\nclick GameOverReplay\nwait 0.4"), 0) << lastScriptMessage_;
    }
    EXPECT_EQ(Game().GameCount(), 9);
    EXPECT_EQ(asked, c.prompt ? c.asked : std::vector<int>{});
    EXPECT_EQ(LogCount("TryToShowInterstialAd respectInterval=False"), c.interstitialAttempts);
    // The inner test asks whether the hook has an answer, not whether it is true, so AlreadyRated
    // expects no such line either. Without a hook the line comes at games 3, 6 and 9.
    EXPECT_EQ(LogCount("GameOverPopup: no SDK manager"), c.prompt && *c.prompt ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, RatingTest,
    ::testing::Values(RatingCase{"PromptShown", std::optional<bool>(true), {3, 6, 9}, 6},
                      RatingCase{"AlreadyRated", std::optional<bool>(false), {3, 6, 9}, 9},
                      RatingCase{"NoSdkManager", std::nullopt, {}, 9}),
    [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

TEST_F(RescueTest, HomeShowsTheMenuThenAnyNewAchievement) {
    LaunchAndStart();
    int achievements = 0;
    GameOverPopup::SetShowNewAchievementIfAny([&] {
        // Checked inside the hook, because the order matters: the menu must already be the current
        // screen when achievements are asked for. The counter then proves that the hook ran, and
        // only once.
        EXPECT_EQ(Dump()["screen"], "menu");
        ++achievements;
    });
    LoseWith(true, true);
    ASSERT_EQ(Run("wait 0.4\nclick GameOverHome\nwait 0.5"), 0) << lastScriptMessage_;
    EXPECT_EQ(OpenPopups(), json::array());
    EXPECT_EQ(Dump()["screen"], "menu");
    EXPECT_EQ(achievements, 1);
}

TEST_F(RescueTest, ARescueIsStoredAsUsedTheMomentItIsOfferedSoAQuitCannotBringItBack) {
    LaunchAndStart();
    LoseWith(true, false);
    ASSERT_EQ(OpenPopups(), json({"second_chance"}));
    // What a kill now would leave.
    const auto stored =
        DataInGame::FromText(platform::Preferences::Instance().GetString("data_in_game"));
    ASSERT_TRUE(stored.has_value());
    // Load is called on a copy, since the parsed value is const.
    DataInGame records = *stored;
    records.Load();
    const DataMode* classic = records.FindDataMode(GameMode::CLASSIC);
    EXPECT_TRUE(classic->freeReviveUsed);
    // LoseWith had set this one to false, so only the offer itself can have turned it true.
    EXPECT_TRUE(classic->secondChanceUsed);

    Restart();
    Start();
    EXPECT_TRUE(Rules().secondChanceUsed);
    // The same decision again after the restart: had the used flag been lost, the second chance
    // would open once more.
    Game().GameOverProccess();
    Frames(1);
    EXPECT_EQ(OpenPopups(), json({"game_over"})) << "the lost game ends";
}

TEST_F(RescueTest, TheBackKeyClosesNoneOfTheRescuePopups) {
    LaunchAndStart();
    // All three are asked while closed; the real key is then tried on the one that is open.
    for (const char* id : {"free_revive", "second_chance", "game_over"}) {
        EXPECT_FALSE(Popups().GetPopupById(id)->CanAndroidBackClosePopup()) << id;
    }
    LoseWith(true, false);
    ASSERT_EQ(Run("back\nframes 2"), 0) << lastScriptMessage_;
    EXPECT_EQ(OpenPopups(), json({"second_chance"}));
}

}  // namespace
