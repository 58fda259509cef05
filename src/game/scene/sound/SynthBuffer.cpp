/*
 * Places mono voices into two float channels, works on the mix as a whole and turns it into
 * interleaved 16-bit samples. Voices add up without any limit, so levels may pass full scale until
 * the mix is normalised or saturated; clipping happens only in the conversion to 16 bits. Whether
 * the buffer loops is fixed when it is made, and decides if voices and echoes running past the end
 * wrap round or are cut off.
 */
#include "game/scene/sound/SynthBuffer.h"

#include <algorithm>
#include <cmath>

#include "game/scene/sound/EchoTap.h"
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
    float toLeft, toRight;
    Synth::Pan(gain, pan, toLeft, toRight);
    // A loop accepts any start frame, while a one-shot voice starting past the end adds nothing.
    size_t at = looping_ ? startFrame % n : startFrame;
    size_t i = 0;
    while (i < mono.size()) {
        if (at >= n) {
            if (!looping_) return;
            at = 0;
        }
        // Copies the longest stretch that needs no wrap. In a loop of 100 frames, 25 samples from
        // frame 90 go in as 10 at 90..99 and then 15 at 0..14; a voice longer than the loop goes
        // round again and adds to itself.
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
    const std::vector<EchoTap> taps =
        EchoTap::Make(delaySeconds, feedback, repeats, spread, n, looping_);
    if (taps.empty()) return;
    const size_t reach = EchoTap::Reach(taps);
    // Worked from the end back, every sample a repeat reads is still dry, but for the ones a loop
    // carries round from its end: those are kept aside.
    const std::vector<float> tailLeft(left_.end() - std::ptrdiff_t(looping_ ? reach : 0),
                                      left_.end());
    const std::vector<float> tailRight(right_.end() - std::ptrdiff_t(looping_ ? reach : 0),
                                       right_.end());
    const size_t tailStart = n - tailLeft.size();
    // Testing before the decrement lets an unsigned t run from n - 1 down to 0 and stop.
    for (size_t t = n; t-- > 0;) {
        float left = left_[t], right = right_[t];
        for (const EchoTap& tap : taps) {
            if (t >= tap.shift) {
                tap.Add(left_[t - tap.shift], right_[t - tap.shift], left, right);
            } else if (looping_) {
                // With n = 1000, a reach of 300 and a shift of 200, frame 50 hears frame 850,
                // which is entry 150 of a tail starting at 700. The reach must be no less than any
                // tap's shift, or this index would fall before the tail.
                const size_t from = t + n - tap.shift - tailStart;  // within the tail
                tap.Add(tailLeft[from], tailRight[from], left, right);
            }
        }
        left_[t] = left;
        right_[t] = right;
    }
}

void SynthBuffer::Add(const SynthBuffer& other, float gain) {
    // The shorter mix sets the length; what the other has beyond it is dropped, even when this
    // buffer loops.
    const size_t count = std::min(frames(), other.frames());
    for (size_t i = 0; i < count; ++i) {
        left_[i] += gain * other.left_[i];
        right_[i] += gain * other.right_[i];
    }
}

void SynthBuffer::FadeEdges(float inSeconds, float outSeconds) {
    const size_t n = frames();
    // Each fade is cut to the buffer's length, and where the two overlap their gains multiply. A
    // fade of no frames skips its loop, so the division by its length never sees zero.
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
    // Dividing by tanh(drive) keeps an input of ±1 at ±1 while quieter samples come up: with a
    // drive of 2, 0.5 becomes about 0.79. Zero drive would divide by zero, hence the return above.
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
    // Silence has no peak to scale from and stays as it is. Otherwise both sides share one scale,
    // which keeps the stereo balance; it raises quiet mixes as well as lowering loud ones.
    if (current <= 0.f) return;
    const float scale = peak / current;
    for (size_t i = 0; i < frames(); ++i) {
        left_[i] *= scale;
        right_[i] *= scale;
    }
}

platform::AudioClipPtr SynthBuffer::ToClip(std::string name) const {
    return std::make_shared<platform::AudioClip>(std::move(name), Synth::kSampleRate, kChannels,
                                                 ToSamples());
}

std::vector<int16_t> SynthBuffer::ToSamples() const {
    std::vector<int16_t> samples(frames() * kChannels);
    for (size_t i = 0; i < frames(); ++i) {
        samples[2 * i] = Synth::ToPcm16(left_[i]);
        samples[2 * i + 1] = Synth::ToPcm16(right_[i]);
    }
    return samples;
}
