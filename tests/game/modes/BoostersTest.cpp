// The four boosters through their buttons: stocks, arming and applying, the ad offer when a stock
// is empty, rewards, and the moving destroyer.
#include "common/ads/MobileAdsManager.h"

#include <nlohmann/json.hpp>
#include "common/services/LocalizationManager.h"
#include "game/board/PieceManager.h"
#include "game/modes/BoosterMoveDestroy.h"
#include "game/modes/ModesFixture.h"
#include "game/modes/NotifyPanel.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/sdks/RewardedVideoOverlay.h"

using lattix::testing::LogLines;
using lattix::testing::ModesFixture;
using lattix::testing::ScopedSetting;
using Quillon::Common::MobileAdsManager;
using json = nlohmann::ordered_json;

namespace {

// Drives a running classic game through its script commands and reads the result back from the
// JSON dump, so stocks, captions and the armed booster are seen as the program reports them. Two
// numberings meet here: the stock, caption and button lists count from 0 (hammer, undo, rotate,
// remove), while BoosterType and OnEventUseBooster count the same four from 1.
class BoostersTest : public ModesFixture {
  protected:
    // Launches and begins at once, so whatever a test wants to find in storage, such as
    // SeedInt("UNDO", 5), has to be written before this call.
    void StartClassic() {
        SkipTutorial();
        Launch();
        Begin(GameMode::CLASSIC);
    }
    int Stock(int index) { return Dump()["boosterStock"][static_cast<size_t>(index)].get<int>(); }
    std::string Text(int index) {
        return Dump()["boosterTexts"][static_cast<size_t>(index)].get<std::string>();
    }
    std::string Armed() { return Dump()["boosterArmed"].get<std::string>(); }
    // Whether the booster's button takes a press now.
    bool Pressable(int index) {
        return Boosters()
            .rectButtonsBooster[static_cast<size_t>(index)]
            ->gameObject()
            .GetComponentInChildren<platform::UI::Button>()
            ->IsInteractable();
    }
    // Gives an empty text when there is no panel, when it is switched off or when it has no label,
    // so comparing with "" means that no notice is on screen. A hidden panel's leftover text does
    // not count.
    std::string Notice() {
        NotifyPanel* panel = NotifyPanel::Exists() ? NotifyPanel::Instance() : nullptr;
        return panel && panel->gameObject().activeSelf() && panel->notifyText
                   ? panel->notifyText->text()
                   : "";
    }
};

TEST_F(BoostersTest, AFirstStartGivesEveryKindItsStartAndAStoredStockIsKept) {
    SeedInt("UNDO", 5);
    StartClassic();
    for (const HintInfor& hint : Boosters().hintInfors) EXPECT_EQ(hint.start, 1);
    // Only UNDO was seeded, so its 5 wins over the start of 1, and the three kinds without a
    // stored value take their start: 1, 5, 1, 1.
    EXPECT_EQ(Dump()["boosterStock"], (json{1, 5, 1, 1}));
    EXPECT_EQ(Dump()["boosterTexts"], (json{"1", "5", "1", "1"}));
    EXPECT_EQ(Dump()["boosterAds"], (json{3, 3, 3, 3}));
}

TEST_F(BoostersTest, TheHammerOnAnEmptyCellStaysArmedAndATouchOnAPieceCancelsIt) {
    StartClassic();
    Deal({0, 1, 2});
    // The board is empty, so this click gives the armed hammer a cell with nothing to break. It
    // keeps waiting for a better target instead of spending itself or giving up.
    ASSERT_EQ(Run("click Booster_Hammer\nclick Cell_5_5\nwait 0.4"), 0) << lastScriptMessage_;
    EXPECT_EQ(Armed(), "ONE_BLOCK_DESTROY");
    EXPECT_EQ(Stock(0), 1);
    EXPECT_FALSE(Boosters().hammerObj->activeSelf()) << "no blow on an empty cell";

    ASSERT_EQ(Run("click Slot_1\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(Armed(), "NONE");
    EXPECT_EQ(Stock(0), 1);
    EXPECT_EQ(Dump()["tray"], (json{0, 1, 2}))
        << "the touch went on to take up the piece, and a click without a drag put it back";
}

TEST_F(BoostersTest, UndoWithStockButNoStepSpendsNothing) {
    StartClassic();
    Deal({3, 0, 0});
    // Undo has no target to wait for: a press acts at once or not at all. With no placement made
    // yet there is nothing to take back, so the stock of 1 stays whole and nothing is armed.
    ASSERT_EQ(Run("click Booster_Undo\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(Stock(1), 1);
    EXPECT_EQ(Armed(), "NONE");
    EXPECT_FALSE(Boosters().btnUndo->interactable());

    ASSERT_EQ(Run("place 0 4 4\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_TRUE(Boosters().btnUndo->interactable()) << "a placement is a step to take back";
    // With one step on record the same press empties the board, returns piece 3 to its slot and
    // takes the stock from 1 to 0. The caption then turns to "AD" because the rewarded videos for
    // this booster are still unused.
    ASSERT_EQ(Run("click Booster_Undo\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(Dump()["tray"], (json{3, 0, 0}));
    EXPECT_EQ(Stock(1), 0);
    EXPECT_EQ(Text(1), "AD");
    EXPECT_EQ(Armed(), "NONE");
}

// Arming spends nothing; the stock goes only when the booster is applied to its target.
struct SpendCase {
    // The script name of the button, which also names the test. The index counts from 0, and the
    // target is what gets clicked once the booster is armed.
    const char* button;
    int index;
    const char* target;

    friend void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.button; }
};
class SpendTest : public BoostersTest, public ::testing::WithParamInterface<SpendCase> {};

// Two clicks make one use: the first arms, the second applies. The stock is read between them as
// well as after, since a booster that is armed and then cancelled must cost nothing.
TEST_P(SpendTest, AStockIsSpentOnlyWhenTheBoosterIsApplied) {
    const SpendCase& c = GetParam();
    StartClassic();
    Occupy({{2, 3}, {2, 4}});
    Deal({4, 2, 2});
    ASSERT_EQ(Run(std::string("click ") + c.button + "\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_NE(Armed(), "NONE");
    EXPECT_EQ(Stock(c.index), 1) << "arming alone";
    ASSERT_EQ(Run(std::string("click ") + c.target + "\nwait 0.5"), 0) << lastScriptMessage_;
    EXPECT_EQ(Armed(), "NONE");
    EXPECT_EQ(Stock(c.index), 0);
    EXPECT_EQ(Text(c.index), "AD");
    // The stock is stored under the booster type's name as soon as it is spent. The default of -1
    // tells a stored 0 from an entry that was never written.
    EXPECT_EQ(platform::Preferences::Instance().GetInt(
                  BoosterTypeName(static_cast<BoosterType>(c.index + 1)), -1),
              0);
    // The list index plus one is the enum value, so index 0 selects the hammer's checks, 2 the
    // rotation's, and 3 falls to the default, the removal.
    switch (static_cast<BoosterType>(c.index + 1)) {
        case BoosterType::ONE_BLOCK_DESTROY:
            EXPECT_TRUE(Cell(2, 3).CanPlace());
            EXPECT_FALSE(Cell(2, 4).CanPlace());
            // Cells are recorded as row * 10 + column. The blocks stood at 23 and 24, and the blow
            // on Cell_2_3 leaves only 24.
            EXPECT_EQ(Record().blocksModeIndex, (std::vector<int>{24}));
            EXPECT_EQ(Dump()["undoSteps"], 1) << "the blow is an undo step";
            EXPECT_EQ(Game().CurrentScore(), 1);
            break;
        case BoosterType::ROTATE_BLOCK:
            EXPECT_EQ(Dump()["trayBlocks"][0], (json{{0, 0}, {0, -1}, {0, -2}}));
            break;
        default:
            // An emptied slot reads -1. The other two pieces keep their places, and no new piece
            // is dealt into the gap.
            EXPECT_EQ(Dump()["tray"], (json{-1, 2, 2}));
            break;
    }
}

// Undo is not in this list because it has no armed state and no target; its spending is covered by
// its own test.
INSTANTIATE_TEST_SUITE_P(Boosters, SpendTest,
                         ::testing::Values(SpendCase{"Booster_Hammer", 0, "Cell_2_3"},
                                           SpendCase{"Booster_Rotate", 2, "Slot_0"},
                                           SpendCase{"Booster_Remove", 3, "Slot_0"}),
                         [](const ::testing::TestParamInfo<SpendCase>& info) {
                             // Skips the eight characters of "Booster_", which leaves Hammer,
                             // Rotate and Remove as test names.
                             return std::string(info.param.button + 8);
                         });

TEST_F(BoostersTest, TheRotateAndRemoveMarksShowExactlyWhileTheirBoosterIsArmed) {
    StartClassic();
    // Counts the marks that are switched on; an empty reference counts as hidden.
    auto shown = [](const std::vector<platform::Ref<platform::GameObject>>& marks) {
        int n = 0;
        for (const auto& m : marks) n += m && m->activeSelf() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(Run("click Booster_Rotate\nwait 0.3"), 0);
    EXPECT_EQ(shown(Boosters().rotationIcons), 3);
    EXPECT_EQ(shown(Boosters().removeIcons), 0);
    // Pressing another booster while one is armed changes over directly: the rotate marks go and
    // the remove marks come without a cancel in between.
    ASSERT_EQ(Run("click Booster_Remove\nwait 0.3"), 0);
    EXPECT_EQ(shown(Boosters().rotationIcons), 0);
    EXPECT_EQ(shown(Boosters().removeIcons), 3);
    // For a booster that aims at tray pieces a touch on the board is a cancel, even on an empty
    // cell, unlike the hammer, which stays armed there.
    ASSERT_EQ(Run("click Cell_5_5\nwait 0.3"), 0);
    EXPECT_EQ(Armed(), "NONE");
    EXPECT_EQ(shown(Boosters().removeIcons), 0);
}

struct NoticeCase {
    platform::SystemLanguage language;
    const char* notice;

    friend void PrintTo(const NoticeCase& c, std::ostream* os) {
        *os << platform::SystemLanguageName(c.language);
    }
};
class RewardNoticeTest : public BoostersTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(RewardNoticeTest, AnAchievementRewardRaisesTheStockAndShowsTheLocalizedNotice) {
    StartClassic();
    Quillon::Common::LocalizationManager::Instance()->SetLanguage(GetParam().language);
    // The start stock of 1 grows by 2 to 3, in memory and in storage alike, while the notice names
    // the amount received and not the new total.
    Boosters().AddBoosterReward(BoosterType::UNDO, 2);
    EXPECT_EQ(Stock(1), 3);
    EXPECT_EQ(Text(1), "3");
    EXPECT_EQ(platform::Preferences::Instance().GetInt("UNDO", -1), 3);
    EXPECT_EQ(Notice(), GetParam().notice);
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, RewardNoticeTest,
    ::testing::Values(NoticeCase{platform::SystemLanguage::English, "Received 2 Boosters"},
                      NoticeCase{platform::SystemLanguage::French, "Vous avez reçu 2 bonus"}),
    [](const auto& info) {
        return std::string(platform::SystemLanguageName(info.param.language));
    });

TEST_F(BoostersTest, ARewardBeforeAnyGameOfTheRunAddsToTheStoredStock) {
    SeedInt("UNDO", 4);
    SkipTutorial();
    Launch();
    // No game has begun, yet the reward has to build on the stored 4 and not on an empty stock: 4
    // + 2 = 6 is written at once, and the game begun afterwards reads that 6.
    Boosters().AddBoosterReward(BoosterType::UNDO, 2);
    EXPECT_EQ(platform::Preferences::Instance().GetInt("UNDO", -1), 6);
    Begin(GameMode::CLASSIC);
    EXPECT_EQ(Stock(1), 6);
}

TEST_F(BoostersTest, WithNoAdLoadedTheOfferTakesNoPressAndALateOneLogsIt) {
    SeedInt("ROTATE_BLOCK", 0);
    StartClassic();
    EXPECT_EQ(Text(2), "AD");
    EXPECT_FALSE(Pressable(2)) << "no video to offer";
    EXPECT_TRUE(Pressable(0)) << "a booster in stock is not held back";
    // The script succeeds although the button refuses the press, so the click never reaches the
    // booster and no notice appears. The direct call further down goes past the button to reach
    // the handler itself.
    ASSERT_EQ(Run("click Booster_Rotate\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(Notice(), "");
    // A press that came before the next check found the video gone.
    Boosters().OnEventUseBooster(static_cast<int>(BoosterType::ROTATE_BLOCK));
    EXPECT_EQ(Notice(), "Ads is Loading, please try later");
    EXPECT_EQ(Armed(), "NONE");
    session_.reset();  // the analytics file is complete
    // Analytics names carry the index counted from 0, so the rotation is booster_2 although the
    // handler was called with its enum value, 3.
    EXPECT_EQ(AnalyticsCount("rewarded_ad_not_loaded", "booster_2"), 1);
    EXPECT_EQ(AnalyticsCount("show_rewarded_ad", "booster_2"), 0);
}

TEST_F(BoostersTest, AButtonTheGameSwitchesOffStaysOffWhatTheVideoCheckSays) {
    StartClassic();
    ASSERT_TRUE(Pressable(0));
    Game().EnableButtons(false);
    // The video check runs once a second, so 1.1 seconds let at least one pass. It must not switch
    // on a button that the game has switched off.
    Seconds(1.1);
    EXPECT_FALSE(Pressable(0));
    Game().EnableButtons(true);
    EXPECT_TRUE(Pressable(0));
}

TEST_F(BoostersTest, MisuseIsLoggedAsAnErrorAndChangesNothing) {
    StartClassic();
    Occupy({{1, 1}});
    Deal({0, 0, 0});
    LogLines log;
    // The valid types run from 1 to 4, so 0 and 5 lie just outside either end and log one error
    // each. The two targeting calls below fail because no booster is armed.
    Boosters().OnEventUseBooster(0);
    Boosters().OnEventUseBooster(5);
    EXPECT_FALSE(Boosters().ActiveEffectBooster(&Cell(1, 1)));
    EXPECT_FALSE(Boosters().ActiveEffectBooster(Dealer().GetPiecesInGame()[0].get()));
    Seconds(0.5);
    EXPECT_EQ(log.Count("Invalid booster use!"), 2);
    EXPECT_EQ(log.Count("Invalid booster type when targeting block!"), 1);
    EXPECT_EQ(log.Count("Invalid booster type when targeting piece!"), 1);
    EXPECT_FALSE(Cell(1, 1).CanPlace());
    EXPECT_EQ(Dump()["tray"], (json{0, 0, 0}));
    EXPECT_EQ(Dump()["boosterStock"], (json{1, 1, 1, 1}));
}

// The ad stand-in loads and plays at once; the overlay closes itself one second after its reward.
class BoosterAdsTest : public BoostersTest {
  protected:
    // The ad SDK is one shared instance, so it is reset to keep one test's videos out of the next.
    // The readiness hook answers yes, which lets the ads manager go ahead without waiting.
    BoosterAdsTest() {
        platform::AdMediationSdk::Instance().Reset();
        MobileAdsManager::SetSdkManagerReady([] { return true; });
    }
    // Ends the session while the readiness hook is still set. The base class would end it only
    // after this body, when the running game could already find the hook gone.
    ~BoosterAdsTest() override {
        session_.reset();
        MobileAdsManager::SetSdkManagerReady(nullptr);
    }
    // A video is ready, none is on screen and the hammer's button (checked once a second of real
    // time) takes the press.
    bool AdLoaded() {
        // All three conditions are needed: a loaded video alone is not enough while the previous
        // overlay still covers the game, or while the button still waits for its next check. Only
        // the hammer's button is looked at.
        return RunUntil([this] {
            return MobileAdsManager::Instance()->IsRewardedLoaded() &&
                   !platform::World::Current()
                        ->FindObjectOfType<platform::RewardedVideoOverlay>() &&
                   Pressable(0);
        });
    }

    // Members are built in the order they are declared, so this registers the ad settings before
    // the ScopedSetting members below override them. It has to stay above them.
    struct Registered {
        Registered() {
            platform::AdMediationSdk::RegisterSettings();
            MobileAdsManager::RegisterSettings();
        }
    } registered;
    ScopedSetting loadAtOnce{"ads.stub_load_seconds", 0.0};
    ScopedSetting shortVideo{"ads.stub_video_seconds", 0.0};
    ScopedSetting fill{"ads.stub_behaviour", "fill"};
};

TEST_F(BoosterAdsTest, EachRewardedAdEarnsOneUntilThreeAreSpentThenTheButtonDoesNothing) {
    SeedInt("ONE_BLOCK_DESTROY", 0);
    StartClassic();
    Occupy({{0, 0}, {0, 1}, {0, 2}});
    Deal({0, 0, 0});
    EXPECT_EQ(Text(0), "AD");
    // Each round takes two presses: with the stock at 0 the first plays a video and earns one, the
    // second arms the hammer, which then breaks the block at column `ad`. The videos left read 2,
    // 1 and 0.
    for (int ad = 0; ad < 3; ++ad) {
        SCOPED_TRACE(ad);
        ASSERT_TRUE(AdLoaded());
        ASSERT_EQ(Run("click Booster_Hammer"), 0) << lastScriptMessage_;
        ASSERT_TRUE(RunUntil([&] { return Stock(0) == 1; }));
        EXPECT_EQ(Text(0), "1");
        EXPECT_EQ(Dump()["boosterAds"][0], 2 - ad);
        EXPECT_EQ(Armed(), "NONE") << "earning only adds to the stock";
        ASSERT_TRUE(AdLoaded()) << "the overlay has closed and the next video is in";
        const std::string cell = "Cell_0_" + std::to_string(ad);
        ASSERT_EQ(Run("click Booster_Hammer\nclick " + cell + "\nwait 0.4"), 0)
            << lastScriptMessage_;
        EXPECT_EQ(Stock(0), 0);
        EXPECT_TRUE(Cell(0, ad).CanPlace());
    }
    // With neither stock nor videos left the caption is "0" and no longer "AD". The button still
    // takes the press, but nothing is armed and no fourth video is shown or counted.
    EXPECT_EQ(Text(0), "0");
    EXPECT_TRUE(Pressable(0)) << "nothing to offer, nothing held back";
    ASSERT_EQ(Run("click Booster_Hammer\nwait 1"), 0) << lastScriptMessage_;
    EXPECT_EQ(Armed(), "NONE");
    EXPECT_EQ(Stock(0), 0);
    session_.reset();
    EXPECT_EQ(AnalyticsCount("show_rewarded_ad", "booster_0"), 3);
    EXPECT_EQ(AnalyticsCount("earn_rewards", "booster_0"), 3);
}

TEST_F(BoosterAdsTest, TheBackKeyDuringTheVideoStaysWithTheVideo) {
    SeedInt("ONE_BLOCK_DESTROY", 0);
    StartClassic();
    ASSERT_TRUE(AdLoaded());
    ASSERT_EQ(Run("click Booster_Hammer"), 0) << lastScriptMessage_;
    // Frozen time is the sign that the video is on screen. Without this wait the back presses
    // could reach the game before the video covers it.
    ASSERT_TRUE(RunUntil([] { return platform::World::Current()->timeFrozen(); }));
    // Beneath the video the first press would leave for the home screen, the second open the exit
    // prompt.
    ASSERT_EQ(Run("back\nframes 2\nback\nframes 2"), 0) << lastScriptMessage_;
    ASSERT_TRUE(RunUntil([this] { return Stock(0) == 1; }));
    EXPECT_EQ(Dump()["screen"], "play");
    EXPECT_EQ(Dump()["popups"], json::array());
    EXPECT_EQ(Dump()["sdkDialogs"], json::array());
}

TEST_F(BoostersTest, TheMovingDestroyerClearsTheOccupiedCellsOfItsRowEachAStep) {
    StartClassic();
    // Three blocks in row 3, with one in the row above and one in the row below, each in a column
    // the destroyer passes, to show that it takes nothing outside its own row.
    Occupy({{3, 1}, {3, 6}, {3, 9}, {4, 6}, {2, 1}});
    platform::GameObject* go = platform::World::Current()->CreateGameObject("Destroyer");
    go->AddComponent<platform::BoxCollider2D>()->size = {0.4f, 0.4f};
    go->AddComponent<platform::Rigidbody2D>()->bodyType = platform::RigidbodyType2D::Kinematic;
    auto* destroyer = go->AddComponent<BoosterMoveDestroy>();
    destroyer->speed = 24;
    const int steps = static_cast<int>(Record().dataPlacePieces.size());
    // The flight starts one unit to the left of the row's first cell, so the destroyer comes in
    // from outside and sweeps the row from column 0.
    destroyer->Move(Cell(3, 0).transform().position() - platform::Vector3{1, 0, 0});
    Seconds(0.6);
    EXPECT_TRUE(Cell(3, 1).CanPlace());
    EXPECT_TRUE(Cell(3, 6).CanPlace());
    EXPECT_TRUE(Cell(3, 9).CanPlace());
    EXPECT_FALSE(Cell(4, 6).CanPlace());
    EXPECT_FALSE(Cell(2, 1).CanPlace());
    EXPECT_EQ(Game().CurrentScore(), 3);
    // Each block it takes is a removal of the rules, undone one by one.
    ASSERT_EQ(static_cast<int>(Record().dataPlacePieces.size()), steps + 3);
    // The last removal recorded is cell 39, row 3 column 9, which fits a sweep from left to right.
    // Of the five blocks, the two in the neighbouring rows remain.
    EXPECT_EQ(Record().dataPlacePieces.back().blocksShowIndex, (std::vector<int>{39}));
    EXPECT_EQ(Record().blocksModeIndex.size(), 2u);

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(destroyer->IsMoving()) << "enabling it stops the flight until the next move";
}

}  // namespace
