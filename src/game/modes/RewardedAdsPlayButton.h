#pragma once
#include <functional>
#include <limits>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"

// On a button that plays a rewarded video: the button takes presses only while a video is
// loaded, checked once per checkDuration of real time, and at once when it is shown again or
// starts offering a video. Its animation (an inviting pulse) runs only while it can be pressed.
class RewardedAdsPlayButton : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Button> button;
    platform::Ref<platform::Animation> animator;
    float checkDuration = 1;
    float lastCheckTime = -std::numeric_limits<float>::infinity();
    // A button that plays a video only at times (a booster whose stock is empty) says when;
    // unset, it always does. While it offers none, the button is left free.
    std::function<bool()> offersVideo;
    // Set where another owner decides the button's own interactable (the in-game buttons): the
    // presses are then held back by this group above it instead.
    platform::Ref<platform::UI::CanvasGroup> gate;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void SetUsable(bool usable);

    bool offering_ = true;
};
