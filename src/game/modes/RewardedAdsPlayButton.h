#pragma once
#include <limits>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"

// On a button that plays a rewarded video: the button takes presses only while a video is
// loaded, checked once per checkDuration of real time. Its animation (an inviting pulse) runs
// only while the button can be pressed.
class RewardedAdsPlayButton : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Button> button;
    platform::Ref<platform::Animation> animator;
    float checkDuration = 1;
    float lastCheckTime = -std::numeric_limits<float>::infinity();

    void Awake() override;
    void Update() override;
};
