/*
 * Owns a world's tweens and steps or kills them in the order they were added. Callbacks may
 * re-enter the runner, so ended tweens stay in the list until the outermost call is done and
 * Compact removes them.
 */
#include "platform/engine/TweenRunner.h"

#include <algorithm>

namespace platform {

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(std::move(tween));
}

int TweenRunner::Kill(const void* key, bool complete) {
    // Value tweens without a target have a null key, so a null search would otherwise match all of
    // them.
    if (!key) return 0;
    int killed = 0;
    ++depth_;
    // Fixing the count first leaves out tweens that callbacks append during the loop.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];  // the vector may grow in a callback
        if (t->key() != key || !t->active()) continue;
        t->Kill(complete);
        ++killed;
    }
    if (--depth_ == 0) Compact();
    return killed;
}

bool TweenRunner::IsTweening(const void* key) const {
    if (!key) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [key](const std::shared_ptr<Tween>& t) {
        return t->key() == key && t->active();
    });
}

int TweenRunner::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<Tween>& t) { return t->active(); }));
}

void TweenRunner::OnAfterRoutines() {
    const TimeState& time = *Time::state();
    ++depth_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        t->Step(t->unscaled() ? time.unscaledDeltaTime : time.deltaTime, time.frameCount);
    }
    // A kill made from a callback here brings the depth back to 1, not 0, and so erases nothing;
    // erasing would shift the indexes this loop still uses.
    if (--depth_ == 0) Compact();
}

void TweenRunner::Compact() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->active(); });
}

}  // namespace platform
