#include "game/scene/sound/Synth.h"

#include <algorithm>
#include <cmath>

uint32_t Synth::Phase(float cycles) {
    const double fraction = double(cycles) - std::floor(double(cycles));
    return uint32_t(int64_t(fraction * 4294967296.0));
}

float Synth::NoteHz(float midi) {
    return 440.f * std::exp2((midi - 69.f) / 12.f);
}

size_t Synth::Envelope::Frames(float gate) const {
    const float rate = float(kSampleRate);
    return size_t(std::max(0.f, gate) * rate) + 1 + size_t(std::max(0.f, release) * rate);
}

void Synth::Envelope::Apply(std::vector<float>& out, float gate) const {
    const float rate = float(kSampleRate);
    const size_t n = out.size();
    const size_t gateEnd = std::min(n, size_t(std::max(0.f, gate) * rate) + 1);
    const size_t attackFrames = size_t(std::max(0.f, attack) * rate);
    const size_t attackEnd = std::min(gateEnd, attackFrames);
    // Segment by segment, so that each loop is branch-free. Raised cosines are sines read from a
    // quarter cycle on: 0.5 - 0.5 sin(2π (1/4 + x/2)).
    const uint32_t quarter = 1u << 30;
    const uint32_t attackStep = uint32_t((1ull << 31) / std::max<size_t>(1, attackFrames));
    uint32_t phase = quarter;
    float level = 0.f;
    for (size_t i = 0; i < attackEnd; ++i, phase += attackStep) {
        level = 0.5f - 0.5f * Sine(phase);
        out[i] *= level;
    }
    if (decay > 0.f) {
        const float decayStep = std::exp(-1.f / (decay * rate));
        float above = 1.f - sustain;  // the part above the sustain level, shrinking
        for (size_t i = attackEnd; i < gateEnd; ++i) {
            level = sustain + above;
            out[i] *= level;
            above *= decayStep;
        }
    } else if (attackEnd < gateEnd) {
        level = 1.f;
    }
    // Release from wherever the note stood at the gate.
    const size_t releaseFrames = size_t(std::max(0.f, release) * rate);
    const size_t releaseEnd = std::min(n, gateEnd + releaseFrames);
    const uint32_t releaseStep = uint32_t((1ull << 31) / std::max<size_t>(1, releaseFrames));
    phase = quarter + releaseStep;
    for (size_t i = gateEnd; i < releaseEnd; ++i, phase += releaseStep) {
        out[i] *= level * (0.5f + 0.5f * Sine(phase));
    }
    std::fill(out.begin() + long(releaseEnd), out.end(), 0.f);
}

Synth::OnePole::OnePole(float cutoffHz) {
    coefficient_ =
        cutoffHz <= 0.f ? 1.f : 1.f - std::exp(-2.f * kPi * cutoffHz / float(kSampleRate));
    keep_ = 1.f - coefficient_;
}

void Synth::OnePole::LowPassTwice(std::vector<float>& samples, float hz) {
    const OnePole pole(hz);
    float first = 0.f, second = 0.f;
    for (float& sample : samples) {
        first = pole.keep_ * first + pole.coefficient_ * sample;
        second = pole.keep_ * second + pole.coefficient_ * first;
        sample = second;
    }
}
