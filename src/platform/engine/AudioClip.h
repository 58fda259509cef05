#pragma once
// Sound data in memory: interleaved signed 16-bit PCM. A clip can also be streamed: it has its
// length at once and makes its sound as it is read, so a long clip costs no memory for its samples
// (and nothing at all where no sound device reads it, headless).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/AudioClipReader.h"

namespace platform {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
  public:
    using Streamer = std::function<std::unique_ptr<AudioClipReader>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(channels > 0 ? samples.size() / size_t(channels) : 0),
          samples_(std::move(samples)) {}
    // `open` gives a reader from the first of `frames` frames; it runs on the thread that reads.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames, Streamer open)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(frames),
          open_(std::move(open)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    bool streamed() const { return static_cast<bool>(open_); }
    // A reader from the clip's first frame. A streamed clip's makes the sound as it goes; any
    // other's reads the samples, keeping the clip alive while it reads.
    static std::unique_ptr<AudioClipReader> OpenReader(const AudioClipPtr& clip);
    // The whole sound. A streamed clip reads it all first (once, whichever thread asks first;
    // others wait): for tools and tests, since a sound device reads it through OpenReader.
    const std::vector<int16_t>& samples() const;
    // Frees what samples() read of a streamed clip; the next ask reads again. Nothing for others.
    void ReleaseSamples() const;
    size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? float(frames()) / sampleRate_ : 0.f; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    Streamer open_;
    mutable std::mutex mutex_;  // guards the reading of samples_ for a streamed clip
    mutable bool read_ = false;
    mutable std::vector<int16_t> samples_;
};

}  // namespace platform
