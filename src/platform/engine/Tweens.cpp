/*
 * Creates tweens, hands them to a world's TweenRunner and returns handles for further set-up.
 * Transform tweens go to the world of their game object, while number tweens and the calls that
 * search by key use the current world. The runner holds the owning pointer; the caller gets only a
 * weak one.
 */
#include "platform/engine/Tweens.h"

#include "platform/engine/Tween.h"
#include "platform/engine/TweenRunner.h"

namespace platform {
namespace {
TweenHandle StartOn(Transform& transform, Tween::Property property, Vector3 target, float duration,
                    bool relative) {
    // Taken from the object, so a transform tween can be started even when no world is current.
    World& world = transform.gameObject().world();
    auto tween = std::make_shared<Tween>(property, transform, target, duration, relative,
                                         world.frameCount());
    // The handle must be made before the pointer is moved into the runner, which leaves the local
    // one empty.
    TweenHandle handle{tween};
    world.GetSystem<TweenRunner>().Add(std::move(tween));
    return handle;
}

TweenRunner* CurrentRunner() {
    World* world = World::Current();
    return world ? &world->GetSystem<TweenRunner>() : nullptr;
}
}  // namespace

TweenHandle Tweens::Move(Transform& transform, Vector3 target, float duration) {
    return StartOn(transform, Tween::Property::LocalPosition, target, duration, false);
}

TweenHandle Tweens::MoveWorld(Transform& transform, Vector3 target, float duration) {
    return StartOn(transform, Tween::Property::Position, target, duration, false);
}

TweenHandle Tweens::Scale(Transform& transform, Vector3 target, float duration) {
    return StartOn(transform, Tween::Property::LocalScale, target, duration, false);
}

TweenHandle Tweens::Rotate(Transform& transform, Vector3 eulerTarget, float duration) {
    return StartOn(transform, Tween::Property::LocalEuler, eulerTarget, duration, false);
}

// The last argument marks the target as a delta, which is added to the angles found when the tween
// begins, not to those at this call.
TweenHandle Tweens::RotateBy(Transform& transform, Vector3 eulerDelta, float duration) {
    return StartOn(transform, Tween::Property::LocalEuler, eulerDelta, duration, true);
}

TweenHandle Tweens::Value(float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
    World* world = World::Current();
    // The empty handle accepts the usual chained calls and ignores them, so callers need no check.
    if (!world) return {};
    auto tween =
        std::make_shared<Tween>(from, to, duration, std::move(onUpdate), world->frameCount());
    TweenHandle handle{tween};
    world->GetSystem<TweenRunner>().Add(std::move(tween));
    return handle;
}

int Tweens::Kill(const Object* target, bool complete) {
    // The key is a void pointer, so this picks the other overload. Converting first lets a
    // transform and its game object find the same tweens.
    return Kill(TweenKey(target), complete);
}

int Tweens::Kill(const void* key, bool complete) {
    TweenRunner* runner = CurrentRunner();
    // With no current world there is nothing to search, and the count is 0.
    return runner ? runner->Kill(key, complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    return IsTweening(TweenKey(target));
}

bool Tweens::IsTweening(const void* key) {
    TweenRunner* runner = CurrentRunner();
    return runner && runner->IsTweening(key);
}

}  // namespace platform
