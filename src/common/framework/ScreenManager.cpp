/*
 * Every switch ends in the three-argument Show, which hides the current screen, records its id
 * unless the step goes back, and shows the next one. Start first brings the listed screens to a
 * hidden state, then shows home. The back stack holds ids, not screens, so each step back looks
 * its screen up again.
 */
#include "common/framework/ScreenManager.h"

#include "common/framework/ExitPrompt.h"
#include "common/framework/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

void ScreenManager::Start() {
    backStack.clear();
    for (const auto& screen : screens) {
        if (!screen) continue;
        screen->CG();
        screen->Initialize();
        screen->gameObject().SetActive(true);
        screen->Hide(false, true);
    }
    if (!homeScreenId.empty()) Show(homeScreenId, false, true);
}

void ScreenManager::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) OnBackKey();
}

void ScreenManager::OnBackKey() {
    if (ExitPrompt::IsBackKeyTaken()) return;
    PopupManager* popups = PopupManager::Instance();
    // A popup that closes uses up the press, so one press never also changes the screen.
    if (popups && popups->CloseActivePopup()) return;
    Screen* current = currentScreen.get();
    // Home, and a screen that does not allow going back, fall through to the exit prompt.
    if (current && current->Id() != homeScreenId && current->CanAndroidBackReturnToLastScreen()) {
        Back();
        return;
    }
    ExitPrompt::Request();
}

std::string ScreenManager::CurrentScreenId() const {
    return currentScreen ? currentScreen->Id() : std::string();
}

Screen* ScreenManager::GetScreenById(const std::string& id) const {
    for (const auto& screen : screens) {
        if (screen && screen->Id() == id) return screen.get();
    }
    platform::Log::Error("No screen exists with the id " + id);
    return nullptr;
}

void ScreenManager::Show(const std::string& screenId) {
    if (currentScreen && currentScreen->Id() == screenId) return;
    Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    platform::Log::Info("Show screen " + screenId);
    // Looked up before anything changes: an unknown id leaves the current screen showing.
    Screen* screen = GetScreenById(screenId);
    if (!screen) {
        platform::Log::Error("Could not find screen with the given screenId: " + screenId);
        return;
    }
    if (Screen* current = currentScreen.get()) {
        const std::string currentId = current->Id();
        current->Hide(back, immediate);
        if (!back) backStack.push_back(currentId);
        // Listeners run while CurrentScreen() is still the old screen; by OnShowingScreen it is
        // the new one.
        OnSwitchingScreens.Invoke(currentId, screenId);
    }
    screen->Show(back, immediate);
    currentScreen = screen;
    OnShowingScreen.Invoke(screenId);
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        platform::Log::Warning("There is no screen to go back to.");
        return;
    }
    // A copy, since pop_back destroys the string that back() refers to.
    const std::string id = backStack.back();
    backStack.pop_back();
    Show(id, true, false);
}

// With home, A, B, C on the stack, BackTo(A) drops C and B; Back then pops A and shows it, leaving
// only home.
void ScreenManager::BackTo(const std::string& screenId) {
    while (!backStack.empty() && backStack.back() != screenId) backStack.pop_back();
    if (backStack.empty())
        Home();
    else
        Back();
}

void ScreenManager::Home() {
    if (currentScreen && currentScreen->Id() == homeScreenId) return;
    // Passing back as true keeps the screen being left off the stack.
    Show(homeScreenId, true, false);
    ClearBackStack();
}

}  // namespace Quillon::Common
