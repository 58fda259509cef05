/*
 * Gives a clip's sound either as a reader that loops over it or as one whole block of samples.
 * Streamed clips and clips made on demand fill samples_ on the first ask, under the mutex; a plain
 * clip has its samples from construction and skips the lock.
 */
#include "platform/engine/AudioClip.h"

#include <algorithm>

namespace platform {
namespace {

// Reads a clip's own samples, holding the clip.
class SampleReader : public AudioClipReader {
  public:
    // clip_ is declared before samples_, so it is already set when samples_ is bound through it.
    explicit SampleReader(AudioClipPtr clip) : clip_(std::move(clip)), samples_(clip_->samples()) {}

    void Read(int16_t* out, size_t frames) override {
        const std::vector<int16_t>& samples = samples_;
        const size_t channels = size_t(std::max(0, clip_->channels()));
        const size_t total = channels > 0 ? samples.size() / channels : 0;
        // Without this, an empty clip would loop forever below, as no run would ever shorten
        // frames.
        if (total == 0) {
            std::fill(out, out + frames * channels, int16_t(0));
            return;
        }
        while (frames > 0) {
            // With 5 frames in all, at_ 3 and 4 wanted, this copies 2, wraps to 0 and copies 2
            // more.
            const size_t run = std::min(frames, total - at_);
            std::copy_n(samples.data() + at_ * channels, run * channels, out);
            out += run * channels;
            frames -= run;
            at_ = (at_ + run) % total;
        }
    }

  private:
    AudioClipPtr clip_;
    // A clip made when first needed is made here, on the thread that opens the reader, not on the
    // one that reads it.
    const std::vector<int16_t>& samples_;
    size_t at_ = 0;
};

}  // namespace

std::unique_ptr<AudioClipReader> AudioClip::OpenReader(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    if (clip->open_) return clip->open_();
    return std::make_unique<SampleReader>(clip);
}

const std::vector<int16_t>& AudioClip::samples() const {
    if (!open_ && !made_) return samples_;
    std::lock_guard lock(mutex_);
    // Runs under the lock, so the maker must not ask this clip for its samples.
    if (make_) {
        samples_ = make_();
        frames_ = channels_ > 0 ? samples_.size() / size_t(channels_) : 0;
        make_ = nullptr;
    }
    if (open_ && !read_) {
        // Zeros first, so the clip is silence of full length if no reader comes.
        samples_.assign(frames_ * size_t(std::max(0, channels_)), 0);
        if (auto reader = open_()) reader->Read(samples_.data(), frames_);
        read_ = true;
    }
    return samples_;
}

size_t AudioClip::frames() const {
    if (!made_) return frames_;
    // Takes the same non-recursive mutex, so it must finish before the lock below.
    samples();
    std::lock_guard lock(mutex_);
    return frames_;
}

void AudioClip::ReleaseSamples() const {
    if (!open_) return;
    std::lock_guard lock(mutex_);
    samples_ = {};
    read_ = false;
}

}  // namespace platform
