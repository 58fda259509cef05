#include "platform/engine/AudioClip.h"

#include "platform/services/Log.h"

namespace platform {

const std::vector<int16_t>& AudioClip::samples() const {
    if (!make_) return samples_;
    std::lock_guard lock(mutex_);
    if (!made_) {
        samples_ = make_();
        made_ = true;
        if (samples_.size() != frames_ * size_t(channels_)) {
            Log::Warning("Sound \"" + name_ + "\" was made with " +
                         std::to_string(samples_.size()) + " samples instead of " +
                         std::to_string(frames_ * size_t(channels_)));
            samples_.resize(frames_ * size_t(channels_), 0);
        }
    }
    return samples_;
}

void AudioClip::ReleaseSamples() const {
    if (!make_) return;
    std::lock_guard lock(mutex_);
    samples_ = {};
    made_ = false;
}

}  // namespace platform
