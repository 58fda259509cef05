// Keyboard use of the interface: the focus ring visits what a press could reach, in reading order,
// Enter presses, and on a live board the keys belong to the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/framework/PopupManager.h"
#include "game/board/KeyboardPlay.h"
#include "game/flow/AccessibilityManager.h"
#include "game/scene/ui/FocusRing.h"
#include "support/CaseName.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace {

using platform::Input;
using platform::KeyCode;

// Starts each test in a launched game with the tutorial skipped. The tests send real key and
// pointer events through the input queue, step frames so that the game handles them, and then ask
// the ring what it shows and where it stands, by the names of the game objects.
class FocusRingTest : public lattix::testing::GameFixture {
protected:
    void SetUp() override {
        SkipTutorial();
        Launch();
        Seconds(0.5);
    }
    // Looked up afresh on each call and dereferenced at once, so it needs the session that Launch
    // sets up.
    FocusRing& Ring() { return *session_->world().FindObjectOfType<FocusRing>(); }
    Quillon::Common::PopupManager& Popups() { return *Quillon::Common::PopupManager::Instance(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (platform::UI::Selectable* s : Ring().Stops()) names.push_back(s->gameObject().name());
        return names;
    }
    // Gives an empty name when nothing has the focus, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string Focused() { return Ring().Focused() ? Ring().Focused()->gameObject().name() : ""; }
    // The key goes down and up within one frame, while Shift is already held. Shift is let go only
    // after that frame has run, and a second frame takes in the release, so it can't leak into the
    // next press.
    void Press(KeyCode key, bool shifted = false) {
        if (shifted) Input::QueueKey(KeyCode::Shift, true);
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Frames(1);
        if (shifted) Input::QueueKey(KeyCode::Shift, false);
        Frames(1);
    }
    // The 0.6 s gives the popup time to finish opening; the ring's stops are read only after that.
    void Open(const std::string& id) {
        Popups().Show(id);
        Seconds(0.6);
    }
};

// A popup id with the names of its stops in the order the ring should visit them. An empty list
// means that the popup offers the ring nothing.
struct PopupOrder {
    const char* popup;
    std::vector<std::string> stops;
    friend void PrintTo(const PopupOrder& c, std::ostream* os) { *os << c.popup; }
};

// Uses WithParamInterface because the fixture already derives from gtest's Test; TestWithParam
// would bring in a second one.
class FocusOrderTest : public FocusRingTest, public ::testing::WithParamInterface<PopupOrder> {};

TEST_P(FocusOrderTest, VisitsThePopupsControlsRowByRowFromTheTop) {
    Open(GetParam().popup);
    // Compares the whole list, so a missing, extra or misplaced control fails.
    EXPECT_EQ(Order(), GetParam().stops);
}

// Each row runs as a test of its own in a newly launched game. A control that is added, renamed or
// moved to another row of its popup needs its entry changed here.
INSTANTIATE_TEST_SUITE_P(
    Popups, FocusOrderTest,
    ::testing::Values(
        PopupOrder{"settings",
                   {"AccessButton", "CloseButton", "MusicButton", "SoundEffectsButton", "LanguageButton",
                    "PrivacyButton", "TermsButton", "SupportButton", "RateUsButton"}},
        // The rows in view; the ring does not scroll the list.
        PopupOrder{"language",
                   {"CloseButton", "LanguageEnglish", "LanguageFrench", "LanguageGerman", "LanguageSpanish",
                    "LanguagePortuguese", "LanguageItalian", "LanguageRussian", "LanguageTurkish"}},
        PopupOrder{"confirm", {"ConfirmNoButton", "ConfirmYesButton"}},
        PopupOrder{"mode_intro", {"CloseButton", "ModeIntroPlayButton"}},
        PopupOrder{"select_mode",
                   {"CloseButton", "ClassicModeToggle", "TimedModeToggle", "BombModeToggle", "DailyToggle",
                    "ModePlayButton"}},
        PopupOrder{"free_revive", {}}, PopupOrder{"second_chance", {"SecondChanceNoThanks"}},
        PopupOrder{"game_over", {"GameOverWatchAgain", "GameOverHome", "GameOverReplay", "GameOverRate"}},
        PopupOrder{"achievement", {"CloseButton"}},  // nothing to claim in a first game
        PopupOrder{"new_achievement", {"NewAchievementClaim"}},
        PopupOrder{"profile", {"CloseButton", "WeekButton", "MonthButton", "YearButton", "RankButton"}},
        PopupOrder{"rank", {"CloseButton", "TodayButton", "WeekButton", "MonthButton"}},
        PopupOrder{"access",
                   {"CloseButton", "ColourSafeButton", "ReducedMotionButton", "TextScaleButton", "AccessOkButton"}}),
    [](const auto& info) { return CaseName(info.param.popup); });

// Guards the table above against a forgotten popup. These ids are a separate copy in the order of
// popupInfos, so a new popup fails here first and then needs both its id in this list and a row in
// the table.
TEST_F(FocusRingTest, EveryPopupIsInTheTable) {
    std::vector<std::string> ids;
    for (const auto& info : Popups().popupInfos) ids.push_back(info.popupId);
    EXPECT_EQ(ids, (std::vector<std::string>{"settings", "select_mode", "language", "confirm", "free_revive",
                                             "second_chance", "game_over", "achievement", "new_achievement",
                                             "profile", "rank", "mode_intro", "access"}));
}

TEST_F(FocusRingTest, TabAndTheArrowsMoveInOrderShiftTabGoesBackAndEnterPresses) {
    Open("access");
    // An open popup alone doesn't show the ring; the first Tab does, and it lands on the first
    // stop rather than moving past it.
    EXPECT_FALSE(Ring().Shown());
    Press(KeyCode::Tab);
    EXPECT_TRUE(Ring().Shown());
    EXPECT_EQ(Focused(), "CloseButton");
    Press(KeyCode::Down);
    EXPECT_EQ(Focused(), "ColourSafeButton");
    // Tab goes on to ReducedMotionButton and Shift+Tab comes back.
    Press(KeyCode::Tab);
    Press(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), "ColourSafeButton");
    // Up steps back to CloseButton, the first stop, and Left goes from there round to the last.
    Press(KeyCode::Up);
    Press(KeyCode::Left);
    EXPECT_EQ(Focused(), "AccessOkButton") << "the order goes round";
    // The first Right wraps forward to CloseButton, the second reaches ColourSafeButton, which
    // Return then presses.
    Press(KeyCode::Right);
    Press(KeyCode::Right);
    Press(KeyCode::Return);
    EXPECT_TRUE(session_->scene().access->settings().colourSafe);
    // Space presses as Return does, and the focus has stayed on the button, so the setting flips
    // back.
    Press(KeyCode::Space);
    EXPECT_FALSE(session_->scene().access->settings().colourSafe);
}

TEST_F(FocusRingTest, APopupOpeningOverTheRingTakesItToItsFirstControlAndATouchHidesIt) {
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), "SettingsButton");
    // Return presses SettingsButton. The ring stays shown and moves by itself to the first stop of
    // the popup that opens.
    Press(KeyCode::Return);
    Seconds(0.6);
    EXPECT_EQ(Popups().ActivePopupCount(), 1);
    EXPECT_EQ(Focused(), "AccessButton");
    // Down and up each get a frame of their own, so the game sees a touch that begins and then
    // ends.
    Input::QueuePointerDown({5, 5});
    Frames(1);
    Input::QueuePointerUp({5, 5});
    Frames(1);
    EXPECT_FALSE(Ring().Shown());
}

TEST_F(FocusRingTest, OnALiveBoardTabPicksAPieceInsteadOfMovingTheRing) {
    Start();
    Seconds(0.5);
    Press(KeyCode::Tab);
    EXPECT_FALSE(Ring().Shown());
    // A hidden ring would also fit a Tab that did nothing. The Holding mode shows that the board
    // received the key and picked up a piece.
    const auto* keyboard = session_->scene().playManager->gameObject().GetComponent<KeyboardPlay>();
    EXPECT_EQ(keyboard->mode(), KeyboardPlay::Mode::Holding);
}

}  // namespace
