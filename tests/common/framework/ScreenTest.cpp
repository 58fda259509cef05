/*
 * Moves between screens in a headless world and checks the current screen, the back stack, the
 * reported switches and the transitions, and then the fitting of a rectangle to the display's safe
 * area. The back key is followed along its whole path: open popups come first, then the back
 * stack, then the exit prompt. The fixture registers its screens and runs one frame, so its tests
 * begin on "menu" with an empty stack. The current screen and stack change inside a call, while
 * fades and swipes need the driver to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/framework/AdjustRectForSafeArea.h"
#include "common/framework/ExitPrompt.h"
#include "common/framework/Popup.h"
#include "common/framework/PopupManager.h"
#include "common/framework/Screen.h"
#include "common/framework/ScreenBackButton.h"
#include "common/framework/ScreenManager.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/LogCapture.h"

using namespace Quillon::Common;
using platform::GameObject;
using platform::KeyCode;
using platform::LogLevel;
using Stack = std::vector<std::string>;

namespace {

constexpr float kEps = 1e-3f;

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler is static and captures this fixture, so TearDown has to clear it; otherwise
        // it would point at a destroyed fixture in the next test.
        ExitPrompt::SetHandler([this] { ++exitPrompts; });
        // The screens, the home id and the subscriptions must all be in place before the frame
        // below. That frame looks up the home screen, and its event is expected in the shown list.
        for (const char* id : {"menu", "play", "a", "b", "c", "d"}) AddScreen(id);
        screens->homeScreenId = "menu";
        screens->OnSwitchingScreens.Subscribe(
            [this](std::string from, std::string to) { switches.emplace_back(from, to); });
        screens->OnShowingScreen.Subscribe([this](std::string id) { shown.push_back(id); });
        driver.Frame();  // the screen manager's first frame shows the home screen
    }
    void TearDown() override { ExitPrompt::SetHandler(nullptr); }

    Screen* AddScreen(const std::string& id) {
        GameObject* go = world.CreateUIObject(id, &canvas->transform());
        go->transform().StretchToParent();
        auto* screen = go->AddComponent<Screen>();
        screen->id = id;
        screens->screens.emplace_back(screen);
        return screen;
    }
    Popup* AddPopup(const std::string& id, bool backMayClose) {
        GameObject* go = world.CreateUIObject(id, &canvas->transform());
        go->SetActive(false);
        auto* popup = go->AddComponent<Popup>();
        popup->canAndroidBackClosePopup = backMayClose;
        popups->popupInfos.push_back({id, popup});
        return popup;
    }
    // Callers use the result unchecked, so the id must be one of those registered in SetUp.
    Screen* Get(const std::string& id) const { return screens->GetScreenById(id); }
    static float Alpha(const Screen& screen) {
        return screen.GetComponent<platform::UI::CanvasGroup>()->alpha();
    }
    // One second is 64 frames, longer than the transitions tested here, so positions and alphas
    // have reached their final values afterwards.
    void Settle() { driver.RunSeconds(1); }

    platform::testing::LogCapture log;
    platform::World world;
    platform::HeadlessDriver driver{world, 1.0 / 64};
    // The world must be declared above this and the managers, since members are initialised in
    // that order and each of these creates objects in it.
    GameObject* canvas = [this] {
        GameObject* go = world.CreateUIObject("Canvas");
        go->AddComponent<platform::UI::Canvas>();
        return go;
    }();
    GameObject* managers = world.CreateGameObject("Managers");
    PopupManager* popups = managers->AddComponent<PopupManager>();
    ScreenManager* screens = managers->AddComponent<ScreenManager>();
    int exitPrompts = 0;
    std::vector<std::pair<std::string, std::string>> switches;
    std::vector<std::string> shown;
};

TEST_F(ScreenTest, StartShowsOnlyTheHomeScreenWithoutASwitch) {
    driver.Frame();
    // An exact comparison is right here: a fade would still be part-way after so few frames.
    EXPECT_EQ(Alpha(*Get("menu")), 1);  // no fade: at once
    Settle();
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_TRUE(screens->BackStack().empty());
    EXPECT_EQ(shown, Stack{"menu"});
    EXPECT_TRUE(switches.empty());
    EXPECT_NEAR(Alpha(*Get("menu")), 1, kEps);
    // A hidden screen is not switched off, so zero alpha is not enough. Its group must also stop
    // taking clicks, or it would block the visible screen.
    const auto* hidden = Get("play")->GetComponent<platform::UI::CanvasGroup>();
    EXPECT_EQ(hidden->alpha(), 0);
    EXPECT_FALSE(hidden->blocksRaycasts());
    EXPECT_FALSE(hidden->interactable());
    EXPECT_TRUE(Get("play")->gameObject().activeSelf());  // screens stay active
}

TEST_F(ScreenTest, BackKeyReturnsToTheMenuThenAsksToExit) {
    Screen* play = Get("play");
    // Only "play" swipes, while "menu" keeps its default transition, so each side of a switch
    // follows its own settings.
    play->showTransition.animationType = play->hideTransition.animationType =
        TransitionInfo::Type::Swipe;
    screens->Show("play");
    Settle();
    EXPECT_EQ(screens->BackStack(), Stack{"menu"});
    EXPECT_EQ(switches.back(), (std::pair<std::string, std::string>{"menu", "play"}));

    driver.PressKey(KeyCode::Escape);
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_TRUE(screens->BackStack().empty());
    Settle();
    // A swipe moves a screen by its own width, which puts it just outside the view.
    const float width = play->transform().rect().width;
    EXPECT_NEAR(play->transform().anchoredPosition().x, width, kEps);  // left to the right
    EXPECT_FALSE(play->IsVisible());
    EXPECT_NEAR(Alpha(*Get("menu")), 1, kEps);
    EXPECT_EQ(exitPrompts, 0);

    // On the home screen with nothing on the stack, the key has nowhere to go back to. It asks to
    // exit and leaves the current screen as it was.
    driver.PressKey(KeyCode::Escape);
    EXPECT_EQ(exitPrompts, 1);
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
}

TEST_F(ScreenTest, ScreenThatMayNotGoBackAsksToExit) {
    // The flag wins over the stack: "menu" is there to return to, but the key asks to exit and the
    // stack stays as it is.
    Get("play")->canAndroidBackReturnToLastScreen = false;
    screens->Show("play");
    driver.PressKey(KeyCode::Escape);
    EXPECT_EQ(exitPrompts, 1);
    EXPECT_EQ(screens->CurrentScreenId(), "play");
    EXPECT_EQ(screens->BackStack(), Stack{"menu"});
}

TEST_F(ScreenTest, OpenPopupsTakeTheBackKeyFirst) {
    Popup* closable = AddPopup("closable", true);
    Popup* locked = AddPopup("locked", false);
    screens->Show("play");
    popups->Show("closable");
    driver.PressKey(KeyCode::Escape);
    EXPECT_FALSE(closable->IsShowing());
    // One press is used only once: it closes the popup and must not go on to leave the screen as
    // well.
    EXPECT_EQ(screens->CurrentScreenId(), "play");

    popups->Show("locked");
    // The locked popup does not close, yet it uses up both presses.
    for (int i = 0; i < 2; ++i) driver.PressKey(KeyCode::Escape);
    EXPECT_TRUE(locked->IsShowing());
    EXPECT_EQ(screens->CurrentScreenId(), "play");
    EXPECT_EQ(screens->BackStack(), Stack{"menu"});

    // The locked popup is still open. On the home screen a press would normally ask to exit, so a
    // count of zero shows that the popup comes first here too.
    screens->Home();
    driver.PressKey(KeyCode::Escape);
    EXPECT_EQ(exitPrompts, 0);
}

TEST_F(ScreenTest, ShowingTheCurrentScreenNeedsTheFullForm) {
    const size_t before = shown.size();
    screens->Show("menu");
    EXPECT_EQ(log.Count(LogLevel::Info, {"Show screen menu"}), 1);  // only the start's
    EXPECT_EQ(shown.size(), before);
    EXPECT_TRUE(screens->BackStack().empty());

    // With both flags given, the call goes through even for the current screen. "menu" is pushed
    // onto the stack and a switch from "menu" to itself is reported.
    screens->Show("menu", false, false);
    EXPECT_EQ(screens->BackStack(), Stack{"menu"});
    EXPECT_EQ(switches.back(), (std::pair<std::string, std::string>{"menu", "menu"}));
    EXPECT_EQ(shown.back(), "menu");
    Settle();
    EXPECT_TRUE(Get("menu")->IsVisible());  // the hide's end does not blank the re-shown screen
    EXPECT_NEAR(Alpha(*Get("menu")), 1, kEps);
}

TEST_F(ScreenTest, BackToDropsWhatLiesAboveTheTargetOrGoesHome) {
    struct Case {
        std::string target;
        std::string expectedCurrent;
        Stack expectedStack;
    };
    const Case cases[] = {
        {"c", "c", {"menu", "a", "b"}},  // the top of the stack: nothing dropped
        {"a", "a", {"menu"}},            // third from the top: b and c dropped
        {"menu", "menu", {}},
        {"elsewhere", "menu", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Each step pushes the screen being left, so the stack becomes menu, a, b, c while "d" is
        // current and not on it.
        for (const char* id : {"a", "b", "c", "d"}) screens->Show(id);
        ASSERT_EQ(screens->BackStack(), (Stack{"menu", "a", "b", "c"}));
        // For "a", the entries c and b are dropped and a is taken off to become current, which
        // leaves only "menu". A target that is not on the stack leads home and empties it.
        screens->BackTo(c.target);
        EXPECT_EQ(screens->CurrentScreenId(), c.expectedCurrent);
        EXPECT_EQ(screens->BackStack(), c.expectedStack);
        screens->Home();
        // Home does nothing when the home screen is already current, so the stack is cleared
        // explicitly and the next case starts from an empty one.
        screens->ClearBackStack();
    }
}

TEST_F(ScreenTest, HomeWhileHomeLeavesTheStackAlone) {
    screens->Show("play");
    // Showing the home screen by its id is an ordinary step forward, so "play" is pushed. This
    // gives the unusual state of being home with a filled stack.
    screens->Show("menu");
    screens->Home();
    EXPECT_EQ(screens->BackStack(), (Stack{"menu", "play"}));
    screens->Show("a");
    // From another screen, Home drops the whole stack, including the entries the call above left
    // alone.
    screens->Home();
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_TRUE(screens->BackStack().empty());
}

TEST_F(ScreenTest, UnknownScreensAndAnEmptyStackChangeNothing) {
    screens->Show("nowhere");
    // One failed Show logs two different errors, one for each message checked here, and the
    // current screen stays.
    EXPECT_EQ(log.Count(LogLevel::Error, {"No screen exists with the id nowhere"}), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Error, {"Could not find screen with the given screenId: nowhere"}), 1);
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    screens->Back();
    EXPECT_EQ(log.Count(LogLevel::Warning, {"There is no screen to go back to."}), 1);
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
}

TEST_F(ScreenTest, ExitPromptWithoutTheSdkOnlyWarns) {
    // This removes the handler set by SetUp, so the key press reaches the prompt with nobody to
    // answer it.
    ExitPrompt::SetHandler(nullptr);
    driver.PressKey(KeyCode::Escape);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"SdkManager is not available: no exit prompt"}), 1);
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
}

TEST_F(ScreenTest, SwipeDirectionsFollowTheWayOfTheStep) {
    Screen* a = Get("a");
    a->showTransition.animationType = a->hideTransition.animationType = TransitionInfo::Type::Swipe;
    const float w = a->transform().rect().width;
    int shows = 0;
    a->showTransition.onTransition.Subscribe([&] { ++shows; });
    screens->Show("a");
    EXPECT_EQ(shows, 1);
    // No frame has run yet: Show itself must put the screen at its starting place, or it would
    // flash at its final position.
    EXPECT_NEAR(a->transform().anchoredPosition().x, w, kEps);  // enters from the right
    Settle();
    screens->Show("b");
    Settle();
    // Going forward moves the old screen out to the left, the opposite side from where it came in.
    EXPECT_NEAR(a->transform().anchoredPosition().x, -w, kEps);  // left to the left
    screens->Back();
    // Going back reverses the direction, so the screen returns from the side where it left and
    // then settles at 0.
    EXPECT_NEAR(a->transform().anchoredPosition().x, -w, kEps);  // enters from the left
    Settle();
    EXPECT_NEAR(a->transform().anchoredPosition().x, 0, kEps);
    EXPECT_TRUE(a->IsVisible());
    // The event fires once for the first Show and once for the return by Back, but not for the
    // hide in between.
    EXPECT_EQ(shows, 2);
}

TEST_F(ScreenTest, ReturningWhileTheHideRunsKeepsTheScreenVisible) {
    // The second round switches the show animation off, so the return must also stop the running
    // hide when it starts no animation of its own.
    for (bool animatedShow : {true, false}) {
        SCOPED_TRACE(animatedShow);
        Screen* a = Get("a");
        a->showTransition.animationType = TransitionInfo::Type::Swipe;  // unlike its fading hide
        a->showTransition.animate = animatedShow;
        screens->Show("a");
        Settle();
        screens->Show("b");
        // Four frames are 0.0625 s, too short for the fade to have ended.
        driver.RunFrames(4);  // a is fading out
        screens->Back();
        Settle();
        EXPECT_EQ(screens->CurrentScreenId(), "a");
        EXPECT_TRUE(a->IsVisible());
        // The interrupted fade has lowered the alpha, and a swipe only moves the screen. The alpha
        // must therefore be put back to exactly 1 by the show itself.
        EXPECT_EQ(Alpha(*a), 1);
        screens->Home();
        Settle();
    }
}

TEST_F(ScreenTest, BackButtonFadesInAwayFromHomeAndGoesBack) {
    GameObject* go = world.CreateUIObject("Back", &canvas->transform());
    go->AddComponent<platform::UI::Image>();
    go->AddComponent<platform::UI::Button>();
    auto* group = go->AddComponent<platform::UI::CanvasGroup>();
    go->AddComponent<ScreenBackButton>();
    driver.Frame();
    // The button starts out invisible because the home screen is current when it appears.
    EXPECT_EQ(group->alpha(), 0);

    screens->Show("play");
    driver.RunSeconds(0.6);
    EXPECT_NEAR(group->alpha(), 1, kEps);
    screens->Show("a");  // neither from nor to home
    driver.RunSeconds(0.6);
    EXPECT_NEAR(group->alpha(), 1, kEps);

    // Pressing the button takes the same step as Back: from "a" to "play", with "menu" still left
    // on the stack for the call below.
    go->GetComponent<platform::UI::Button>()->Press();
    EXPECT_EQ(screens->CurrentScreenId(), "play");
    screens->Back();
    driver.RunSeconds(0.6);
    EXPECT_NEAR(group->alpha(), 0, kEps);
    EXPECT_TRUE(group->blocksRaycasts());  // still takes clicks
}

// A cut-out of 120 px at the top and an inset of 60 px at the bottom of a 1080 x 1920 display,
// under a canvas drawn at 2 pixels per unit.
TEST(SafeAreaTest, EdgesMoveInsideTheSafeAreaByTheCanvasScale) {
    platform::testing::LogCapture log;
    platform::World world;
    platform::HeadlessDriver driver{world, 1.0 / 64};
    platform::Screen::SetSize(1080, 1920);
    // The rectangle is x, y, width, height with y counted from the bottom, so its top is at 60 +
    // 1740 = 1800 and 1920 - 1800 = 120 pixels are lost above it. At 2 pixels per unit, the
    // offsets become 60 at the top and 30 at the bottom.
    platform::Screen::SetSafeArea({0, 60, 1080, 1740});
    GameObject* canvas = world.CreateUIObject("Canvas");
    canvas->AddComponent<platform::UI::CanvasScaler>()->SetScaleFactor(2);
    canvas->AddComponent<platform::UI::Canvas>();
    GameObject* go = world.CreateUIObject("Full", &canvas->transform());
    go->transform().StretchToParent();
    // The 7 on the left is there to show that the adjustment changes only the vertical edges.
    go->transform().SetOffsetMin({7, 0});
    auto* adjust = go->AddComponent<AdjustRectForSafeArea>();
    driver.Frame();

    EXPECT_EQ(log.Count(LogLevel::Info,
                        {"yMin 60 yMax 1800 topAreaHeightInPixels 120 bottomAreaHeightInPixels 60 "
                         "topOffset 60 bottomOffset 30"}),
              1);
    // The top offset is negative because that edge moves down, into the parent.
    EXPECT_NEAR(go->transform().offsetMax().y, -60, kEps);
    EXPECT_NEAR(go->transform().offsetMin().y, 30, kEps);
    EXPECT_NEAR(go->transform().offsetMin().x, 7, kEps);
    platform::Vector3 corners[4];
    go->transform().GetWorldCorners(corners);
    // Corners are in pixels, so the units are scaled back: 1920 - 60 * 2 = 1800 at the top and 30
    // * 2 = 60 at the bottom.
    EXPECT_NEAR(corners[1].y, 1800, kEps);  // screen pixels: just under the cut-out
    EXPECT_NEAR(corners[0].y, 60, kEps);

    adjust->AdjustScreen();  // the same result however often it runs
    // Adding the offsets to the current ones on each run would give -120 and 60 here.
    EXPECT_NEAR(go->transform().offsetMax().y, -60, kEps);
    EXPECT_NEAR(go->transform().offsetMin().y, 30, kEps);
}

}  // namespace
