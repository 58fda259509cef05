#include "game/scene/sound/SynthBuffer.h"

#include <algorithm>
#include <cmath>

#include "game/scene/sound/Synth.h"

SynthBuffer::SynthBuffer(size_t frames, bool looping)
    : left_(frames, 0.f), right_(frames, 0.f), looping_(looping) {}

SynthBuffer SynthBuffer::Effect(float seconds) {
    return SynthBuffer(size_t(std::lround(std::max(0.f, seconds) * Synth::kSampleRate)), false);
}

SynthBuffer SynthBuffer::Loop(size_t frames) {
    return SynthBuffer(frames, true);
}

void SynthBuffer::Mix(const std::vector<float>& mono, float startSeconds, float gain, float pan) {
    MixAtFrame(mono, size_t(std::lround(std::max(0.f, startSeconds) * Synth::kSampleRate)), gain,
               pan);
}

void SynthBuffer::MixAtFrame(const std::vector<float>& mono, size_t startFrame, float gain,
                             float pan) {
    const size_t n = frames();
    if (n == 0) return;
    // Equal power, so a voice keeps its loudness wherever it sits.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * Synth::kPi;
    const float toLeft = gain * std::cos(angle);
    const float toRight = gain * std::sin(angle);
    size_t at = looping_ ? startFrame % n : startFrame;
    size_t i = 0;
    while (i < mono.size()) {
        if (at >= n) {
            if (!looping_) return;
            at = 0;
        }
        const size_t run = std::min(mono.size() - i, n - at);
        for (size_t k = 0; k < run; ++k) {
            left_[at + k] += toLeft * mono[i + k];
            right_[at + k] += toRight * mono[i + k];
        }
        i += run;
        at += run;
    }
}

void SynthBuffer::Echo(float delaySeconds, float feedback, int repeats, float spread) {
    const size_t n = frames();
    const size_t delay = size_t(std::lround(delaySeconds * Synth::kSampleRate));
    if (n == 0 || delay == 0) return;
    const std::vector<float> dryLeft = left_;
    const std::vector<float> dryRight = right_;
    float gain = 1.f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        const size_t offset = delay * size_t(r);
        if (!looping_ && offset >= n) break;
        // Odd repeats lean to the right and even ones to the left.
        const float lean = spread * 0.5f;
        const float keep = gain * (1.f - lean);
        const float cross = gain * lean;
        const bool toRight = r % 2 == 1;
        auto add = [&](size_t to, size_t from, size_t count) {
            for (size_t k = 0; k < count; ++k) {
                const float l = dryLeft[from + k], rt = dryRight[from + k];
                if (toRight) {
                    left_[to + k] += keep * l;
                    right_[to + k] += gain * rt + cross * l;
                } else {
                    left_[to + k] += gain * l + cross * rt;
                    right_[to + k] += keep * rt;
                }
            }
        };
        const size_t shift = offset % n;
        add(shift, 0, n - shift);
        // What a loop carries past its end comes in again at its start.
        if (looping_) add(0, n - shift, shift);
    }
}

void SynthBuffer::Add(const SynthBuffer& other, float gain) {
    const size_t count = std::min(frames(), other.frames());
    for (size_t i = 0; i < count; ++i) {
        left_[i] += gain * other.left_[i];
        right_[i] += gain * other.right_[i];
    }
}

void SynthBuffer::FadeEdges(float inSeconds, float outSeconds) {
    const size_t n = frames();
    const size_t in = std::min(n, size_t(inSeconds * Synth::kSampleRate));
    const size_t out = std::min(n, size_t(outSeconds * Synth::kSampleRate));
    for (size_t i = 0; i < in; ++i) {
        float g = 0.5f - 0.5f * std::cos(Synth::kPi * float(i) / float(in));
        left_[i] *= g;
        right_[i] *= g;
    }
    for (size_t i = 0; i < out; ++i) {
        // i counts back from the last sample, which ends exactly silent.
        float g = 0.5f - 0.5f * std::cos(Synth::kPi * float(i) / float(out));
        left_[n - 1 - i] *= g;
        right_[n - 1 - i] *= g;
    }
}

void SynthBuffer::Saturate(float drive) {
    if (drive <= 0.f) return;
    const float norm = 1.f / std::tanh(drive);
    for (size_t i = 0; i < frames(); ++i) {
        left_[i] = norm * std::tanh(drive * left_[i]);
        right_[i] = norm * std::tanh(drive * right_[i]);
    }
}

float SynthBuffer::Peak() const {
    float peak = 0.f;
    for (size_t i = 0; i < frames(); ++i) {
        peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
    }
    return peak;
}

void SynthBuffer::Normalize(float peak) {
    const float current = Peak();
    if (current <= 0.f) return;
    const float scale = peak / current;
    for (size_t i = 0; i < frames(); ++i) {
        left_[i] *= scale;
        right_[i] *= scale;
    }
}

platform::AudioClipPtr SynthBuffer::ToClip(std::string name) const {
    std::vector<int16_t> samples(frames() * kChannels);
    auto convert = [](float x) {
        const float scaled = std::clamp(x, -1.f, 1.f) * 32767.f;
        return int16_t(scaled >= 0.f ? scaled + 0.5f : scaled - 0.5f);
    };
    for (size_t i = 0; i < frames(); ++i) {
        samples[2 * i] = convert(left_[i]);
        samples[2 * i + 1] = convert(right_[i]);
    }
    return std::make_shared<platform::AudioClip>(std::move(name), Synth::kSampleRate, kChannels,
                                                 std::move(samples));
}
