#pragma once
// The tween facility: moves, scales and rotates transforms and drives numbers over a duration.
// Transform tweens read their start value when they start (after any delay); all tweens of a
// world are stepped by its TweenRunner. A tween whose transform or target object is destroyed is
// dropped without completing.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/TweenHandle.h"

namespace platform {

class Object;
class Transform;

class Tweens {
  public:
    // Local position.
    static TweenHandle Move(Transform& transform, Vector3 target, float duration);
    // World position.
    static TweenHandle MoveWorld(Transform& transform, Vector3 target, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& transform, Vector3 target, float duration);
    // Local Euler angles in degrees, interpolated component by component (no wrapping: from 350
    // to 10 turns back through 180).
    static TweenHandle Rotate(Transform& transform, Vector3 eulerTarget, float duration);
    // Local Euler angles by a delta added to the start value.
    static TweenHandle RotateBy(Transform& transform, Vector3 eulerDelta, float duration);
    // Calls onUpdate with the eased number on every step, `to` exactly on the last. Runs in the
    // current world; with none, nothing happens.
    static TweenHandle Value(float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    // Ends the current world's tweens with this key; with `complete` they jump to their final
    // values and run their completion callbacks. Returns how many were ended.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const void* key, bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const void* key);
};

}  // namespace platform
