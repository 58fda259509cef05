#include "game/scene/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kTableSize = 4096;

// One cycle plus a guard point, so that interpolation never wraps.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) {
            t[i] = float(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        }
        return t;
    }();
    return table;
}

// Smooth 0 → 1 over x in [0, 1].
float RaisedCosine(float x) { return 0.5f - 0.5f * Synth::Sine(0.5f * x + 0.25f); }

}  // namespace

float Synth::Sine(float phase) {
    const auto& table = SineTable();
    float position = (phase - std::floor(phase)) * kTableSize;
    int index = int(position);
    if (index >= kTableSize) index = kTableSize - 1;
    float fraction = position - float(index);
    return table[index] + fraction * (table[index + 1] - table[index]);
}

float Synth::Triangle(float phase) {
    float p = phase - std::floor(phase);
    return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
}

float Synth::SoftSquare(float phase) {
    float x = Sine(phase);
    x = 1.5f * x - 0.5f * x * x * x;
    return 1.5f * x - 0.5f * x * x * x;
}

float Synth::Oscillate(Wave wave, float phase) {
    switch (wave) {
        case Wave::Triangle:
            return Triangle(phase);
        case Wave::SoftSquare:
            return SoftSquare(phase);
        case Wave::Sine:
            break;
    }
    return Sine(phase);
}

float Synth::NoteHz(float midi) { return 440.f * std::exp2((midi - 69.f) / 12.f); }

void Synth::Envelope::Fill(std::vector<float>& out, float gate) const {
    const float dt = 1.f / float(kSampleRate);
    const float decayStep = decay > 0.f ? std::exp(-dt / decay) : 0.f;
    float decaying = 1.f - sustain;  // the part above the sustain level, shrinking
    float atGate = 0.f;
    const size_t end = std::min(out.size(), size_t(std::ceil(End(gate) * kSampleRate)));
    for (size_t i = 0; i < end; ++i) {
        float t = float(i) * dt;
        float level;
        if (t < attack) {
            level = RaisedCosine(t / attack);
        } else if (decay > 0.f) {
            level = sustain + decaying;
            decaying *= decayStep;
        } else {
            level = 1.f;
        }
        if (t <= gate) {
            atGate = level;
        } else {
            // Release from wherever the note stood at the gate.
            float x = (t - gate) / release;
            level = x >= 1.f ? 0.f : atGate * (1.f - RaisedCosine(x));
        }
        out[i] = level;
    }
    std::fill(out.begin() + long(end), out.end(), 0.f);
}

void Synth::OnePole::SetCutoff(float hz) {
    if (hz <= 0.f) {
        coefficient_ = 1.f;
        return;
    }
    coefficient_ = 1.f - std::exp(-2.f * kPi * hz / float(kSampleRate));
}
