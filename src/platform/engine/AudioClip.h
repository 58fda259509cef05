#pragma once
// Sound data in memory: interleaved signed 16-bit PCM.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels),
          samples_(std::move(samples)) {}
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? float(frames()) / sampleRate_ : 0.f; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace platform
