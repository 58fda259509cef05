/*
 * Passes each call on to the tween if it still exists and otherwise does nothing. The handle holds
 * only a weak pointer, so it does not keep the tween alive; locking it does so just for the length
 * of a call. Setters return the handle itself even when the tween is gone, so a chain can go on.
 */
#include "platform/engine/TweenHandle.h"

#include "platform/engine/Tween.h"

namespace platform {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween_.lock()) t->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetEase(AnimationCurve curve) {
    if (auto t = tween_.lock()) t->SetEase(std::move(curve));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto t = tween_.lock()) t->SetOnComplete(std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = tween_.lock()) t->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (auto t = tween_.lock()) t->SetKey(target);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* key) {
    if (auto t = tween_.lock()) t->SetKey(key);
    return *this;
}

TweenHandle& TweenHandle::SetUpdateUnscaled(bool unscaled) {
    if (auto t = tween_.lock()) t->SetUnscaled(unscaled);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto t = tween_.lock()) t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    // An ended tween can stay in its runner until the next compaction, so a successful lock alone
    // does not mean it is active.
    auto t = tween_.lock();
    return t && t->active();
}

}  // namespace platform
