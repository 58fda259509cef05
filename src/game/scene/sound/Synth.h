#pragma once
// Building blocks of the sound synthesiser: waveforms, envelopes, one-pole filters and a
// fixed-seed noise source. Everything is per sample and cheap, since the whole sound set is made
// at start-up.
#include <cstdint>
#include <vector>

struct Synth {
    static constexpr int kSampleRate = 44100;
    static constexpr float kPi = 3.14159265358979f;

    // Waveforms take a phase in cycles, [0, 1).
    static float Sine(float phase);
    static float Triangle(float phase);
    // A sine bent towards a square: odd harmonics only, rolling off fast, so it never aliases.
    static float SoftSquare(float phase);

    enum class Wave { Sine, Triangle, SoftSquare };
    static float Oscillate(Wave wave, float phase);

    // Frequency of a MIDI note (69 = A4 = 440 Hz).
    static float NoteHz(float midi);

    // Attack, decay to a sustain level, hold until `gate` seconds, then release to exactly zero.
    // Attack and release follow a raised-cosine curve so that neither end clicks.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.f;
        float sustain = 1.f;
        float release = 0.05f;
        float End(float gate) const { return gate + release; }
        // The level at every sample from 0 to out.size(); zero from End(gate) on.
        void Fill(std::vector<float>& out, float gate) const;
    };

    // One-pole low-pass; the high-pass is the input minus the low-passed input.
    class OnePole {
    public:
        explicit OnePole(float cutoffHz = 0.f) { SetCutoff(cutoffHz); }
        // 0 or less lets everything through.
        void SetCutoff(float hz);
        float LowPass(float x) {
            state_ += coefficient_ * (x - state_);
            return state_;
        }
        float HighPass(float x) { return x - LowPass(x); }

    private:
        float coefficient_ = 1.f;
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
};
