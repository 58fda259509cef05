/*
 * Presses the back key with game screens, a game popup and SDK dialogs stacked in various ways,
 * and checks that one press has one effect. SetUp builds a small interface with a home screen, a
 * second screen and one popup, and launches the SDK around it. Each test runs in both creation
 * orders, because two components read the same key and the result must not depend on which goes
 * first.
 */
#include <gtest/gtest.h>

#include "common/framework/Popup.h"
#include "common/framework/PopupManager.h"
#include "common/framework/Screen.h"
#include "common/framework/ScreenManager.h"
#include "platform/engine/Input.h"
#include "sdk/support/SdkFixture.h"

namespace {

using Quillon::Common::Popup;
using Quillon::Common::PopupManager;
using Quillon::Common::ScreenManager;

// The back key with the game's screens and popups around the SDK's dialogs. The parameter puts
// the screen manager before or after the SDK canvas in the frame's order.
class BackKeyTest : public sdktest::SdkFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        auto addInterface = [this] {
            platform::GameObject* managers = world->CreateGameObject("InterfaceManagers");
            popups = managers->AddComponent<PopupManager>();
            screens = managers->AddComponent<ScreenManager>();
            for (const char* id : {"menu", "play"}) {
                auto* screen = world->CreateUIObject(id)->AddComponent<Quillon::Common::Screen>();
                screen->id = id;
                screens->screens.emplace_back(screen);
            }
            screens->homeScreenId = "menu";
            platform::GameObject* popupObject = world->CreateUIObject("settings");
            // Deactivated before the component is added, so the popup starts out closed.
            popupObject->SetActive(false);
            gamePopup = popupObject->AddComponent<Popup>();
            popups->popupInfos.push_back({"settings", gamePopup});
        };
        // The two arguments of Launch are run at different points of the start, which is what puts
        // the managers before or after the SDK canvas.
        if (GetParam()) {
            Launch({}, addInterface);
        } else {
            Launch([&](sdktest::TestSdk&) { addInterface(); });
        }
        driver->Frame();
    }
    void Back() {
        driver->PressKey(platform::KeyCode::Escape);
        // Half a second lets closing dialogs finish, so the next press meets a settled state.
        Seconds(0.5);
    }
    bool ExitShown() { return sdk.canvas->exitGamePopup->IsShowing(); }

    PopupManager* popups = nullptr;
    ScreenManager* screens = nullptr;
    Popup* gamePopup = nullptr;
};

TEST_P(BackKeyTest, OnAPhoneItOpensTheExitPromptOnTheHomeScreenAndThenLeavesItOpen) {
    // With the flag off the prompt ignores the key: the second press neither closes it nor reaches
    // the screen below.
    sdk.canvas->backKeyClosesExitPrompt = false;
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_TRUE(sdk.manager->HasModalPopup());
    Back();
    EXPECT_TRUE(ExitShown());
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_EQ(sdk.canvas->OpenDialogNames(), std::vector<std::string>{"exit_game"});
}

TEST_P(BackKeyTest, AnOpenSdkDialogIsClosedAndNothingElseHappens) {
    sdk.manager->ShowRatePopup();
    Back();
    EXPECT_FALSE(sdk.canvas->ratePopup->IsShowing());
    EXPECT_FALSE(ExitShown());

    // Four layers are stacked here and peeled off in order: the first press closes both SDK
    // dialogs, the second the game popup, the third returns to the menu, and the fourth opens the
    // exit prompt.
    screens->Show("play");
    popups->Show("settings");
    sdk.manager->ShowConsentPopup();
    sdk.manager->ShowSupportPopup();
    Back();
    EXPECT_TRUE(sdk.canvas->OpenDialogNames().empty());
    EXPECT_EQ(popups->ActivePopupCount(), 1);
    EXPECT_EQ(screens->CurrentScreenId(), "play");

    Back();
    EXPECT_EQ(popups->ActivePopupCount(), 0);
    EXPECT_EQ(screens->CurrentScreenId(), "play");
    Back();
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_FALSE(ExitShown());
    Back();
    EXPECT_TRUE(ExitShown());
}

TEST_P(BackKeyTest, OnADesktopTheKeyOpensTheExitPromptAndThenAnswersNo) {
    ASSERT_TRUE(sdk.canvas->backKeyClosesExitPrompt);
    Back();
    EXPECT_TRUE(ExitShown()) << "the press that opened it does not close it";
    // The press that closes the prompt must not also reach the home screen, which would open it
    // again.
    Back();
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(screens->CurrentScreenId(), "menu");
    EXPECT_TRUE(sdk.canvas->OpenDialogNames().empty()) << "and opens nothing else";
    Back();
    EXPECT_TRUE(ExitShown());
}

TEST_P(BackKeyTest, TheExitPromptOverAnotherScreenKeepsTheKeyToo) {
    for (const bool desktop : {false, true}) {
        sdk.canvas->backKeyClosesExitPrompt = desktop;
        screens->Show("play");
        sdk.manager->ExitGame();
        Seconds(0.5);
        Back();
        // With the flag off the prompt is still open after the press, with it on the prompt is
        // closed; the screen underneath stays "play" in both rounds.
        EXPECT_EQ(ExitShown(), !desktop);
        EXPECT_EQ(screens->CurrentScreenId(), "play") << "the screen stays either way";
        // The first round leaves the prompt open, so it is hidden here to give the second round a
        // fresh start.
        sdk.canvas->exitGamePopup->Hide(true);
        Seconds(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Order, BackKeyTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "ScreenManagerFirst" : "SdkCanvasFirst";
});

}  // namespace
