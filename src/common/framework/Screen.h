#pragma once
// Base of a full-window screen. Screens stay active objects: visibility is the state of their
// opacity group, switched by the show and hide transitions.
#include <string>

#include "common/framework/AdjustRectForSafeArea.h"
#include "common/framework/TransitionInfo.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class UIAnimation;

class Screen : public AdjustRectForSafeArea {
  public:
    std::string id;
    bool canAndroidBackReturnToLastScreen = true;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }
    bool CanAndroidBackReturnToLastScreen() const { return canAndroidBackReturnToLastScreen; }
    bool IsVisible() const { return visible_; }

    // Called once by the screen manager, before the screen is first hidden.
    virtual void Initialize();
    // Overrides call the base.
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

  protected:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    void StartFadeAnimation(const TransitionInfo& info, float duration, bool show);
    void StartSwipeAnimation(const TransitionInfo& info, float duration, bool back, bool show);
    void SetVisibility(bool visible);

  private:
    void Run(UIAnimation* anim, const TransitionInfo& info, bool show);
    void CancelPendingHide();

    bool visible_ = true;
    // The hide animation whose end will make the screen invisible, while it runs.
    platform::Ref<UIAnimation> pendingHide_;
};

}  // namespace Quillon::Common
