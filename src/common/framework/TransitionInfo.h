#pragma once
// How a screen appears or disappears: authored per screen, once for showing and once for hiding.
#include "common/presentation/UIAnimation.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Event.h"

namespace Quillon::Common {

struct TransitionInfo {
    enum class Type { Fade = 0, Swipe = 1 };
    using OnTransitionEvent = platform::Event<>;

    // When false the screen's visibility is switched at once.
    bool animate = true;
    Type animationType = Type::Fade;
    float animationDuration = 0.25f;
    UIAnimation::Style animationStyle = UIAnimation::Style::EaseOut;
    // Used by the Custom style.
    platform::AnimationCurve animationCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Runs at the start of every transition of this kind, after its animation has started.
    OnTransitionEvent onTransition;
};

}  // namespace Quillon::Common
