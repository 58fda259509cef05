#pragma once
// Switches between the full-window screens, keeps the back stack of screen ids and handles the
// back key for the whole application: open popups first, then the back stack, then the exit
// prompt. An open SDK dialog keeps the key to itself (ExitPrompt::IsBackKeyTaken).
#include <string>
#include <vector>

#include "common/framework/Screen.h"
#include "common/framework/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class ScreenManager : public SingletonComponent<ScreenManager> {
  public:
    // Layout data.
    std::string homeScreenId;
    std::vector<platform::Ref<Screen>> screens;

    // (from, to) when the current screen is replaced.
    platform::Event<std::string, std::string> OnSwitchingScreens;
    // After every screen is shown.
    platform::Event<std::string> OnShowingScreen;

    // A forward step; nothing when `screenId` is already current.
    void Show(const std::string& screenId);
    // The full switch. A forward switch pushes the current screen's id, even when it is the
    // screen being shown again.
    void Show(const std::string& screenId, bool back, bool immediate);
    void Back();
    // Back to `screenId` when it is on the back stack, dropping what lies above it; else home.
    void BackTo(const std::string& screenId);
    // Home, with the back stack cleared; nothing at all when already home.
    void Home();
    void ClearBackStack() { backStack.clear(); }
    // The first screen with that id, or null (logged).
    Screen* GetScreenById(const std::string& id) const;

    const std::string& HomeScreenId() const { return homeScreenId; }
    std::string CurrentScreenId() const;
    Screen* CurrentScreen() const { return currentScreen.get(); }
    const std::vector<std::string>& BackStack() const { return backStack; }

    // The back key, as one press.
    void OnBackKey();

    void Start() override;
    void Update() override;

  private:
    std::vector<std::string> backStack;
    platform::Ref<Screen> currentScreen;
};

}  // namespace Quillon::Common
