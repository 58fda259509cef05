#pragma once
// One running tween: a transform property or a plain number driven from its start value to a
// target over a duration. Tweens are made by Tweens, configured through a TweenHandle and stepped
// by the world's TweenRunner.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace platform {

class Tween {
  public:
    enum class Property { LocalPosition, Position, LocalScale, LocalEuler, Value };

    // A transform tween; `relative` adds `target` to the start value instead of replacing it.
    Tween(Property property, Transform& transform, Vector3 target, float duration, bool relative,
          int64_t frame);
    Tween(float from, float to, float duration, std::function<void(float)> onUpdate, int64_t frame);

    void SetEase(Ease ease);
    void SetEase(AnimationCurve curve);
    void SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    // Kill key. An Object key also ends the tween silently once that object is destroyed.
    void SetKey(const Object* target);
    void SetKey(const void* key);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }

    const void* key() const { return key_; }
    bool unscaled() const { return unscaled_; }
    // Not yet finished, killed or dropped, and its targets still exist.
    bool active() const { return !ended_ && !TargetGone(); }

    // Advances by dt seconds; returns false once the tween has ended. Tweens made during frame
    // `frame` start counting on the next frame, as routine waits do.
    bool Step(float dt, int64_t frame);
    // Ends the tween at once; with `complete` it first jumps to its final value and runs its
    // completion callback.
    void Kill(bool complete);

  private:
    bool TargetGone() const;
    void Begin();
    void Apply(float eased);
    void Write(Vector3 value);
    void Finish();
    float Eased(float t) const;

    Property property_;
    Ref<Transform> transform_;
    Vector3 from_, to_;
    bool relative_ = false;
    float duration_;
    float delay_ = 0;
    Ease ease_ = Ease::Linear;
    std::optional<AnimationCurve> curve_;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
    const void* key_ = nullptr;
    std::shared_ptr<Lifeline> keyLife_;
    bool unscaled_ = false;
    int64_t createdFrame_;
    double elapsed_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

// The kill key of an object: a transform stands for its game object, so that tweens started on a
// transform can be cancelled through either.
const void* TweenKey(const Object* target);

}  // namespace platform
