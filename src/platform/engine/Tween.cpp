/*
 * Carries one tween from creation to its end. Step waits out the delay, lets Begin read the start
 * value once, then writes an eased mix of start and target on each call until Finish writes the
 * target and runs the completion callback. Kill can end it earlier, with or without that finish.
 * Once ended_ is set, neither Step nor Kill does anything more.
 */
#include "platform/engine/Tween.h"

#include "platform/engine/GameObject.h"

namespace platform {
namespace {
// Frame times are sums of floats; a hair of slack lets n frames of d seconds finish n·d seconds.
constexpr double kTimeSlack = 1e-5;

// The factor is not limited to 0..1, so an ease or curve that overshoots carries the value past
// its target.
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

const void* TweenKey(const Object* target) {
    if (!target) return nullptr;
    if (auto* t = dynamic_cast<const Transform*>(target)) return &t->gameObject();
    // Casting to void gives the address of the complete object, so pointers to different bases of
    // one object yield the same key.
    return dynamic_cast<const void*>(target);
}

Tween::Tween(Property property, Transform& transform, Vector3 target, float duration, bool relative,
             int64_t frame)
    : property_(property),
      transform_(&transform),
      to_(target),
      relative_(relative),
      duration_(duration),
      createdFrame_(frame) {
    SetKey(&transform);
}

Tween::Tween(float from, float to, float duration, std::function<void(float)> onUpdate,
             int64_t frame)
    : property_(Property::Value),
      from_(from, 0, 0),
      to_(to, 0, 0),
      duration_(duration),
      onUpdate_(std::move(onUpdate)),
      createdFrame_(frame) {}

void Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve when there is one, so an old curve must go for the new ease to take
    // effect.
    curve_.reset();
}

void Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
}

void Tween::SetKey(const Object* target) {
    key_ = TweenKey(target);
    keyLife_ = target ? target->lifeline() : nullptr;
}

void Tween::SetKey(const void* key) {
    key_ = key;
    // A bare pointer says nothing about lifetime, so the former key's lifeline is dropped and can
    // no longer end this tween.
    keyLife_.reset();
}

bool Tween::TargetGone() const {
    // Value tweens have no transform by design, so only the others are lost with it.
    if (property_ != Property::Value && !transform_) return true;
    return keyLife_ && !keyLife_->alive;
}

bool Tween::Step(float dt, int64_t frame) {
    if (ended_) return false;
    if (TargetGone()) {
        ended_ = true;  // dropped without completing: there is nothing left to complete
        return false;
    }
    if (frame == createdFrame_) return true;
    elapsed_ += dt;
    if (elapsed_ + kTimeSlack < delay_) return true;
    if (!started_) Begin();
    // Time beyond the delay counts towards the run: a delay of 0.5 and an elapsed time of 0.6
    // start the tween at 0.1 seconds.
    const double run = elapsed_ - delay_;
    // A duration of zero or less finishes on the first step after the delay and never reaches the
    // division below.
    if (duration_ <= 0 || run + kTimeSlack >= duration_) {
        Finish();
        return false;
    }
    Apply(Eased(static_cast<float>(run / duration_)));
    return true;
}

void Tween::Kill(bool complete) {
    if (ended_) return;
    if (complete && !TargetGone()) {
        // A tween killed before its start still holds a bare delta if it is relative; Begin turns
        // that into the final value Finish needs.
        if (!started_) Begin();
        Finish();
    }
    ended_ = true;
}

void Tween::Begin() {
    started_ = true;
    Transform* t = transform_.get();
    switch (property_) {
        case Property::LocalPosition:
            from_ = t->localPosition();
            break;
        case Property::Position:
            from_ = t->position();
            break;
        case Property::LocalScale:
            from_ = t->localScale();
            break;
        case Property::LocalEuler:
            from_ = t->localEulerAngles();
            break;
        case Property::Value:
            break;
    }
    // Turns a delta into an absolute target: start 30 and delta 90 give 120. It must happen only
    // once, which started_ ensures.
    if (relative_) to_ = from_ + to_;
}

float Tween::Eased(float t) const {
    return curve_ ? curve_->Evaluate(t) : Evaluate(ease_, t);
}

void Tween::Apply(float eased) {
    Write(LerpUnclamped(from_, to_, eased));
}

void Tween::Write(Vector3 v) {
    Transform* t = transform_.get();
    switch (property_) {
        case Property::LocalPosition:
            t->SetLocalPosition(v);
            break;
        case Property::Position:
            t->SetPosition(v);
            break;
        case Property::LocalScale:
            t->SetLocalScale(v);
            break;
        case Property::LocalEuler:
            t->SetLocalEulerAngles(v);
            break;
        case Property::Value:
            if (onUpdate_) onUpdate_(v.x);
            break;
    }
}

void Tween::Finish() {
    // Set before any callback runs, so a callback that kills this tween again has no effect and
    // one that asks finds it inactive.
    ended_ = true;
    Write(to_);  // the exact target: a lerp at 1 can miss it by rounding
    if (onComplete_) {
        // The callback may kill or start tweens, this one's owner included: run a copy.
        auto fn = onComplete_;
        fn();
    }
}

}  // namespace platform
