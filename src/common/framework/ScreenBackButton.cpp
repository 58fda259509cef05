/*
 * Fades this object's opacity group whenever the screen manager announces a switch into or out of
 * the home screen, and passes clicks on to the manager. The subscription is made in Start and its
 * token kept, so that OnDestroy can end it.
 */
#include "common/framework/ScreenBackButton.h"

#include "common/framework/ScreenManager.h"
#include "common/presentation/UIAnimation.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Quillon::Common {

void ScreenBackButton::Start() {
    if (auto* button = GetComponent<platform::UI::Button>()) {
        button->onClick.Subscribe([] {
            if (ScreenManager* screens = ScreenManager::Instance()) screens->Back();
        });
    }
    // Starts out transparent: the manager's first show replaces no screen and so raises no
    // switching event.
    CG()->SetAlpha(0);
    manager_ = ScreenManager::Instance();
    if (!manager_) return;
    platform::Ref<ScreenBackButton> self(this);
    switchToken_ = manager_->OnSwitchingScreens.Subscribe(
        [self](const std::string& from, const std::string& to) {
            if (self) self->OnSwitchingScreens(from, to);
        });
}

void ScreenBackButton::OnDestroy() {
    // The manager may be gone already, and a token of 0 means Start never subscribed.
    if (manager_ && switchToken_ != 0) manager_->OnSwitchingScreens.Unsubscribe(switchToken_);
}

void ScreenBackButton::OnSwitchingScreens(const std::string& fromScreenId,
                                          const std::string& toScreenId) {
    const std::string home = manager_ ? manager_->HomeScreenId() : std::string();
    // Home to another screen fades in and the way back fades out; a switch between two other
    // screens leaves the opacity as it is.
    if (toScreenId == home)
        Fade(1, 0);
    else if (fromScreenId == home)
        Fade(0, 1);
}

void ScreenBackButton::Fade(float from, float to) {
    CG();  // fade our own group, never one the animation would add and take away again
    UIAnimation* fade = UIAnimation::Alpha(gameObject(), from, to, fadeDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->Play();
}

}  // namespace Quillon::Common
