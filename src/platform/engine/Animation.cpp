/*
 * Plays one clip at a time on a game object by sampling it at the elapsed time. Both forms of Play
 * go through Begin, which resets the clock and samples time 0 at once; Update then advances the
 * clock until a clip that plays once reaches its length or Stop is called.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/Time.h"
#include "platform/services/Log.h"

namespace platform {

void Animation::AddClip(AnimationClip clip) {
    // A clip of the same name is overwritten in place, so current_ stays valid if it points there.
    if (AnimationClip* existing = GetClip(clip.name)) {
        *existing = std::move(clip);
        return;
    }
    // Each clip has its own allocation, so pointers to it survive growth of the vector.
    clips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return c.get();
    }
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    AnimationClip* c = GetClip(name);
    if (!c) {
        Log::Warning("Animation: no clip \"" + name + "\" on " + gameObject().name());
        return false;
    }
    Begin(c);
    return true;
}

bool Animation::Play() {
    if (clips_.empty()) {
        Log::Warning("Animation: no clip to play on " + gameObject().name());
        return false;
    }
    Begin(clips_.front().get());
    return true;
}

void Animation::Begin(AnimationClip* clip) {
    current_ = clip;
    ++starts_;
    elapsed_ = 0;
    playing_ = true;
    // Sampled last, because a setter it runs may call Play or Stop, and that must not be
    // overwritten here.
    clip->Sample(gameObject(), 0);
}

void Animation::Stop() {
    // current_ is kept, so clip() still names the stopped clip.
    playing_ = false;
}

bool Animation::IsPlaying(const std::string& name) const {
    return playing_ && current_ && current_->name == name;
}

std::string Animation::clip() const {
    return current_ ? current_->name : std::string();
}

void Animation::OnEnable() {
    if (playAutomatically && !clips_.empty()) Play();
}

void Animation::Update() {
    if (!playing_ || !current_) return;
    AnimationClip* playing = current_;
    // A count, not the pointer, is compared below, since restarting the same clip leaves current_
    // unchanged.
    const uint64_t start = starts_;
    elapsed_ += Time::deltaTime();
    // With a length of 1, going from 0.98 to 1.03 ends the clip, but it is still sampled once more
    // before playing_ is cleared.
    const bool ended = playing->wrapMode == WrapMode::Once && elapsed_ >= playing->length;
    playing->Sample(gameObject(), playing->WrapTime(elapsed_));
    // A setter may have started another clip or stopped this one.
    if (ended && start == starts_) playing_ = false;
}

}  // namespace platform
