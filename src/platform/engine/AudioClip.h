#pragma once
// Sound data in memory: interleaved signed 16-bit PCM. A clip can also be made on demand: it has
// its length at once and its samples when something first asks for them, so a long clip costs
// nothing until a sound device needs it (and nothing at all where none does, headless).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    using Maker = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels),
          frames_(channels > 0 ? samples.size() / size_t(channels) : 0),
          samples_(std::move(samples)) {}
    // `make` gives `frames` frames; it runs on the thread that first asks for the samples.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames, Maker make)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames),
          make_(std::move(make)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Makes the samples first when the clip is made on demand (waiting when another thread is
    // making them): the game's main thread never asks, a sound device's own thread does.
    const std::vector<int16_t>& samples() const;
    bool madeOnDemand() const { return static_cast<bool>(make_); }
    // Frees the samples of a clip made on demand, once its one consumer has its own copy; the next
    // ask makes them again. Nothing for other clips.
    void ReleaseSamples() const;
    size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? float(frames()) / sampleRate_ : 0.f; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    Maker make_;
    mutable std::mutex mutex_;  // guards the making of samples_ for a clip made on demand
    mutable bool made_ = false;
    mutable std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
