#pragma once
// Sound data in memory: interleaved signed 16-bit PCM. A clip can also be streamed: it has its
// length at once and makes its sound as it is read, so a long clip costs no memory for its samples
// (and nothing at all where no sound device reads it, headless). A clip can also be made when it
// is first needed: its samples are made by the first ask for them or for its length, then kept, so
// a sound that never plays costs nothing.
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
    using Maker = std::function<std::vector<int16_t>()>;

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
    // `make` gives the interleaved samples; it runs once, on the thread that first needs them.
    AudioClip(std::string name, int sampleRate, int channels, Maker make)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(0),
          made_(true),
          make_(std::move(make)) {}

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
    // A clip made when first needed is made by this.
    size_t frames() const;
    // Seconds.
    float length() const { return sampleRate_ > 0 ? float(frames()) / sampleRate_ : 0.f; }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    mutable size_t frames_;  // a made clip's: guarded by mutex_ until it is made
    Streamer open_;
    bool made_ = false;         // made when first needed
    mutable Maker make_;        // cleared once it has run: guarded by mutex_
    mutable std::mutex mutex_;  // guards the reading of samples_ for a streamed or made clip
    mutable bool read_ = false;
    mutable std::vector<int16_t> samples_;
};

}  // namespace platform
