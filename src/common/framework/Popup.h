#pragma once
// Base of every dialog: its show and hide animations, the closed callback that carries the result
// back to whoever opened it, and whether the back key may close it. A popup is a scene object that
// exists from the start; showing activates it and the end of the hide animation deactivates it.
#include <optional>
#include <string>
#include <vector>

#include "common/framework/AnimType.h"
#include "common/framework/PopupData.h"
#include "common/presentation/UIComponent.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class UIAnimation;

class Popup : public UIComponent {
  public:
    // Rises to 1.08 at 70 % of the way, then settles on 1: a small bounce as the panel lands.
    static platform::AnimationCurve OvershootCurve();

    bool canAndroidBackClosePopup = true;
    float animDuration = 0.25f;
    AnimType animType = AnimType::Zoom;
    AnimType hideAnimType = AnimType::Fade;
    // Scale and slide easing, for showing and hiding alike.
    platform::AnimationCurve animCurve = OvershootCurve();
    // The inner panel that scales or slides; the popup's own object when empty. Opacity always
    // acts on the popup's object.
    platform::Ref<platform::GameObject> animContainer;

    // Called once, when the popup manager starts.
    virtual void Initialize();
    // Called at every opening, after the show animation has started.
    virtual void OnShowing(const std::optional<PopupData>& inData);
    // Called at every closing, after the hide animation has started. Overrides call this first.
    virtual void OnHiding();

    void Show();
    // A popup already open only takes the new callback.
    void Show(std::optional<PopupData> inData, PopupClosed callback);
    void Hide(bool cancelled);
    void Hide(bool cancelled, std::optional<PopupData> outData);
    // Closes with cancelled false and the action as the one element of the out data.
    void HideWithAction(const std::string& action);

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    bool IsShowing() const { return isShowing_; }
    // Closed, but the hide animation is still running.
    bool IsHiding() const;

  private:
    friend class PopupManager;
    void StartAnimation(AnimType kind, bool show, std::function<void()> completion);
    void CancelPendingHide();
    platform::GameObject& Container() const;
    UIAnimation* Prepare(UIAnimation* anim, bool custom);

    bool isShowing_ = false;
    bool initialized_ = false;
    PopupClosed callback_;
    std::vector<platform::Ref<UIAnimation>> hideAnimations_;
};

}  // namespace Quillon::Common
