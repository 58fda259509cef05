/*
 * Turns 16-bit audio clips into single numbers that sound tests can compare: loudness, the level
 * at the ends, and how bright or noisy they are. Mono averages the channels into the samples that
 * Rms, SpectralCentroid and ZeroCrossingRate work on. Peak and EdgeLevel read the clip directly,
 * so channels that cancel out in the average still count there. Levels are fractions of full
 * scale, and no state is kept between calls.
 */
#pragma once
// Cheap measures of a clip for the sound tests: levels, ends, brightness.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace sound_testing {

// The largest positive 16-bit sample. The lowest, -32768, therefore comes out a hair beyond 1 in
// magnitude.
constexpr float kFullScale = 32767.f;

// Channels averaged, as fractions of full scale.
inline std::vector<float> Mono(const platform::AudioClip& clip) {
    const int channels = clip.channels();
    std::vector<float> mono(clip.frames());
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0.f;
        // Samples are interleaved: in stereo, frame 3 is at indices 6 and 7.
        for (int c = 0; c < channels; ++c) sum += float(clip.samples()[i * channels + size_t(c)]);
        mono[i] = sum / float(channels) / kFullScale;
    }
    return mono;
}

inline float Peak(const platform::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / kFullScale;
}

inline float Rms(const std::vector<float>& mono) {
    double sum = 0.0;
    for (float x : mono) sum += double(x) * x;
    return mono.empty() ? 0.f : float(std::sqrt(sum / double(mono.size())));
}

// Largest magnitude of the first or last frame, any channel.
inline float EdgeLevel(const platform::AudioClip& clip, bool last) {
    const auto& s = clip.samples();
    // The clip must have at least one frame, since either end reads a sample.
    const size_t frame = last ? clip.frames() - 1 : 0;
    int level = 0;
    for (int c = 0; c < clip.channels(); ++c) {
        level = std::max(level, std::abs(int(s[frame * size_t(clip.channels()) + size_t(c)])));
    }
    return float(level) / kFullScale;
}

// Radix-2 transform in place, without scaling. The length must be a power of two, as the halving
// and doubling below rely on it.
inline void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // j is i with its bits reversed: for n = 8, i = 1 gives 4 and i = 3 gives 6. Swapping only
        // when i is smaller keeps a pair from being swapped back.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> z = 1.0;
            for (size_t k = 0; k < len / 2; ++k, z *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * z;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Energy-weighted mean frequency over Hann-windowed frames of the whole clip, in Hz.
inline double SpectralCentroid(const std::vector<float>& mono, int sampleRate) {
    constexpr size_t kFrame = 2048;
    double weighted = 0.0, energy = 0.0;
    std::vector<std::complex<double>> bins(kFrame);
    // Frames overlap by half, because the window fades out their edges. A clip shorter than 2048
    // samples yields no frame and a result of 0.
    for (size_t start = 0; start + kFrame <= mono.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(kFrame));
            bins[i] = hann * mono[start + i];
        }
        Fft(bins);
        // Bin 0 is the constant offset, and the upper half mirrors the lower for real input. At
        // 44100 Hz a bin is about 21.5 Hz wide.
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double power = std::norm(bins[k]);
            weighted += power * double(k) * sampleRate / double(kFrame);
            energy += power;
        }
    }
    return energy > 0.0 ? weighted / energy : 0.0;
}

// Sign changes a second: a rough pitch and noisiness measure.
inline double ZeroCrossingRate(const std::vector<float>& mono, int sampleRate) {
    size_t crossings = 0;
    // Zero counts as positive, so silence has no crossings. A pure 440 Hz tone gives about 880 a
    // second.
    for (size_t i = 1; i < mono.size(); ++i) crossings += (mono[i - 1] < 0.f) != (mono[i] < 0.f);
    return mono.size() > 1 ? double(crossings) * sampleRate / double(mono.size() - 1) : 0.0;
}

}  // namespace sound_testing
