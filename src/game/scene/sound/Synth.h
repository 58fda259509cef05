#pragma once
// Building blocks of the sound synthesiser: waveforms, envelopes, one-pole filters and a
// fixed-seed noise source. All per sample and cheap, since the whole sound set is made at start-up.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct Synth {
    static constexpr int kSampleRate = 44100;
    static constexpr float kPi = 3.14159265358979f;

    // Waveforms read a 32-bit phase in 1/2^32 cycles, which wraps by itself.
    static uint32_t Phase(float cycles);
    // The phase advance of one sample at `hz`.
    static uint32_t PhaseStep(float hz) {
        return uint32_t(int64_t(double(hz) * (4294967296.0 / kSampleRate) + 0.5));
    }
    static float Sine(uint32_t phase) {
        const uint32_t index = phase >> kFractionBits;
        const float fraction = float(phase & kFractionMask) * (1.f / float(kFractionMask + 1));
        return kSineTable[index] + fraction * (kSineTable[index + 1] - kSineTable[index]);
    }
    static float Triangle(uint32_t phase) {
        const float p = float(phase) * (1.f / 4294967296.f);
        return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
    }
    // A sine bent towards a square: odd harmonics only, rolling off fast, so it never aliases.
    static float SoftSquare(uint32_t phase) {
        float x = Sine(phase);
        x = 1.5f * x - 0.5f * x * x * x;
        return 1.5f * x - 0.5f * x * x * x;
    }

    enum class Wave { Sine, Triangle, SoftSquare };

    // Frequency of a MIDI note (69 = A4 = 440 Hz).
    static float NoteHz(float midi);

    // Attack, decay to a sustain level, hold until `gate` seconds, then release to exactly zero.
    // Attack and release follow a raised-cosine curve so that neither end clicks.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.f;
        float sustain = 1.f;
        float release = 0.05f;
        // Frames of a note held for `gate` seconds, up to the end of its release.
        size_t Frames(float gate) const;
        // Multiplies every sample by the level at its time; silences all from Frames(gate) on.
        void Apply(std::vector<float>& samples, float gate) const;
    };

    // An envelope worked through a note of `frames` samples a block at a time: the levels Apply
    // gives the whole note, so that a long note need never be held whole.
    class EnvelopeRun {
      public:
        EnvelopeRun(const Envelope& envelope, float gate, size_t frames);
        // Multiplies the next `count` samples by their levels.
        void Apply(float* samples, size_t count);

      private:
        size_t at_ = 0;
        size_t attackEnd_, gateEnd_, releaseEnd_;
        uint32_t attackStep_, releaseStep_;
        uint32_t phase_ = 1u << 30;
        float level_ = 0.f;
        bool decays_;
        float sustain_, above_ = 0.f, decayStep_ = 1.f;
    };

    // Equal-power pan from -1 (left) to 1 (right): a voice keeps its loudness wherever it sits.
    static void Pan(float gain, float pan, float& toLeft, float& toRight);
    // A sample of full scale ±1 as 16 bits, clipped, rounded half away from zero.
    static int16_t ToPcm16(float sample) {
        const float scaled = std::clamp(sample, -1.f, 1.f) * 32767.f;
        return int16_t(scaled >= 0.f ? scaled + 0.5f : scaled - 0.5f);
    }

    // One-pole low-pass; the high-pass is the input minus the low-passed input.
    class OnePole {
      public:
        // 0 or less lets everything through.
        explicit OnePole(float cutoffHz = 0.f);
        float LowPass(float x) {
            state_ = keep_ * state_ + coefficient_ * x;
            return state_;
        }
        float HighPass(float x) { return x - LowPass(x); }
        // Two poles in a row from silence, in place: a steeper slope in a single pass.
        static void LowPassTwice(std::vector<float>& samples, float hz);
        // The same, block by block: `second` runs after this pole, both keeping their state.
        void LowPassTwice(float* samples, size_t count, OnePole& second);

      private:
        float coefficient_ = 1.f;
        float keep_ = 0.f;
        float state_ = 0.f;
    };

    // xorshift32: a seed gives the same noise on every run and platform.
    class Noise {
      public:
        explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
        uint32_t NextBits() {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            return state_;
        }
        // Uniform in [-1, 1).
        float Next() { return float(int32_t(NextBits())) * (1.f / 2147483648.f); }
        // Uniform in [0, 1).
        float Unit() { return float(NextBits() >> 8) * (1.f / 16777216.f); }

      private:
        uint32_t state_;
    };

  private:
    static constexpr int kFractionBits = 20;
    static constexpr uint32_t kFractionMask = (1u << kFractionBits) - 1;
    static constexpr int kSineTableSize = 1 << (32 - kFractionBits);

    // One cycle plus a guard point, so that interpolation never wraps. Built at compile time
    // from the Taylor series of sin over [-π, π], exact to float precision.
    static constexpr std::array<float, kSineTableSize + 1> kSineTable = [] {
        std::array<float, kSineTableSize + 1> table{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            const double x = double(i) / kSineTableSize;
            const double a = 2.0 * 3.14159265358979323846 * (x <= 0.5 ? x : x - 1.0);
            double term = a, sum = a;
            for (int n = 1; n < 15; ++n) {
                term *= -a * a / double((2 * n) * (2 * n + 1));
                sum += term;
            }
            table[std::size_t(i)] = float(sum);
        }
        return table;
    }();
};
