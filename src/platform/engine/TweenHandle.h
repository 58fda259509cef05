#pragma once
// The caller's grip on a tween, for chained set-up:
//   Tweens::Move(t, {0, 0, 0}, 0.1f).SetEase(Ease::OutQuad).OnComplete([] { ... });
// A handle outliving its tween does nothing.
#include <functional>
#include <memory>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"

namespace platform {

class Object;
class Tween;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    // Eases by a curve mapping progress 0..1 to eased progress.
    TweenHandle& SetEase(AnimationCurve curve);
    // Runs after the final value has been applied, once.
    TweenHandle& OnComplete(std::function<void()> fn);
    // Seconds before the tween starts; its start value is read when the delay is over.
    TweenHandle& SetDelay(float seconds);
    // The key that Tweens::Kill and IsTweening look for. Transform tweens default to their game
    // object. When the key is an Object, its destruction drops the tween.
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& SetTarget(const void* key);
    // Real time instead of game time: runs on while the game is slowed or frozen.
    TweenHandle& SetUpdateUnscaled(bool unscaled);

    void Kill(bool complete = false);
    bool IsActive() const;

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace platform
