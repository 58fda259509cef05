/*
 * Drives the shake, pulse and twist effects by playing UIAnimation tweens in sequence from
 * coroutines. A public call such as Shake hands a new routine to StartEffect, which stops the
 * previous run and keeps the handle in that effect's slot. The routine then plays a tween, waits
 * for its length and plays the next, emptying the slot itself when done. IsShaking and its
 * siblings read those slots, so a routine has to clear its own before it ends.
 */
#include "common/presentation/UIComponent.h"

#include <cstdint>
#include <utility>

#include "common/presentation/UIAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Quillon::Common {

platform::Transform* UIComponent::RectT() const {
    platform::Transform& t = transform();
    return t.isRect() ? &t : nullptr;
}

// The lookup runs only while canvasGroup is empty, so a group assigned beforehand wins.
platform::UI::CanvasGroup* UIComponent::CG() {
    if (canvasGroup) return canvasGroup.get();
    auto* group = GetComponent<platform::UI::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<platform::UI::CanvasGroup>();
    canvasGroup = group;
    return group;
}

// Only the coroutine is stopped: a tween it has already played belongs to a separate UIAnimation
// component and is not halted here.
void UIComponent::StopRoutine(platform::RoutineHandle& routine) {
    if (!routine) return;
    StopCoroutine(routine);
    routine = {};
}

void UIComponent::ShakeLeft(float origX, float animDuration, float shakeForce) {
    UIAnimation::PositionX(transform(), origX - shakeForce, animDuration)->Play();
}

void UIComponent::ShakeRight(float origX, float animDuration, float shakeForce) {
    UIAnimation::PositionX(transform(), origX + shakeForce, animDuration)->Play();
}

void UIComponent::Rotate(float from, float to, float duration) {
    UIAnimation::RotationZ(transform(), from, to, duration)->Play();
}

void UIComponent::ScaleTo(float to, float duration) {
    UIAnimation::ScaleX(transform(), to, duration)->Play();
    UIAnimation::ScaleY(transform(), to, duration)->Play();
}

void UIComponent::StartEffect(platform::RoutineHandle& slot, platform::Routine routine) {
    StopRoutine(slot);
    // A routine runs up to its first wait inside StartCoroutine and clears its slot when it ends;
    // the marker tells whether it already ended there, so a finished effect leaves no handle.
    constexpr platform::RoutineHandle kStarting{~uint64_t{0}};
    slot = kStarting;
    const platform::RoutineHandle handle = StartCoroutine(std::move(routine));
    // With shakeAmount 0, for example, ShakeRoutine reaches its end inside StartCoroutine and
    // empties the slot, so the marker is gone and the stale handle is not stored.
    if (slot.id == kStarting.id) slot = handle;
}

void UIComponent::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    StartEffect(shakeRoutine, ShakeRoutine(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIComponent::Pulse(float origScale, int pulseAmount, float pulseForce,
                        float pulseAnimDuration) {
    StartEffect(pulseRoutine, PulseRoutine(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

void UIComponent::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StartEffect(twistRoutine, TwistRoutine(twistAmount, twistForce, twistAnimDuration));
}

platform::Routine UIComponent::ShakeRoutine(float origX, int shakeAmount, float shakeForce,
                                            float shakeAnimDuration) {
    for (int i = 0; i < shakeAmount; ++i) {
        if (i % 2 == 0)
            ShakeLeft(origX, shakeAnimDuration, shakeForce);
        else
            ShakeRight(origX, shakeAnimDuration, shakeForce);
        co_await platform::WaitForSeconds(shakeAnimDuration);
    }
    // The return to origX is played without a wait after it, so IsShaking turns false while this
    // last tween still runs.
    UIAnimation::PositionX(transform(), origX, shakeAnimDuration)->Play();
    shakeRoutine = {};
}

platform::Routine UIComponent::PulseRoutine(float origScale, int pulseAmount, float pulseForce,
                                            float pulseAnimDuration) {
    // One pulse takes the full duration: with origScale 1, pulseForce 1.2 and 0.4 seconds, it
    // grows to 1.2 in 0.2 seconds and shrinks back in 0.2.
    const float half = pulseAnimDuration / 2;
    for (int i = 0; i < pulseAmount; ++i) {
        ScaleTo(origScale * pulseForce, half);
        co_await platform::WaitForSeconds(half);
        ScaleTo(origScale, half);
        co_await platform::WaitForSeconds(half);
    }
    pulseRoutine = {};
}

platform::Routine UIComponent::TwistRoutine(int twistAmount, float twistForce,
                                            float twistAnimDuration) {
    Rotate(0, -twistForce, twistAnimDuration);
    co_await platform::WaitForSeconds(twistAnimDuration);
    float last = twistForce;
    for (int i = 0; i < twistAmount; ++i) {
        // Starts where the previous swing ended: with twistForce 10 the opening turn goes from 0
        // to -10, then the loop gives -10 to 10, 10 to -10 and so on.
        const float from = i % 2 == 0 ? -twistForce : twistForce;
        Rotate(from, -from, twistAnimDuration);
        last = -from;
        co_await platform::WaitForSeconds(twistAnimDuration);
    }
    Rotate(last, 0, twistAnimDuration);
    twistRoutine = {};
}

}  // namespace Quillon::Common
