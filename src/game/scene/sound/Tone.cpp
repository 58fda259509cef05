#include "game/scene/sound/Tone.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHighestPartialHz = 16000.f;
constexpr float kCyclesPerHz = 4294967296.f / float(Synth::kSampleRate);

template <Synth::Wave wave>
float At(uint32_t phase) {
    if constexpr (wave == Synth::Wave::Triangle) return Synth::Triangle(phase);
    if constexpr (wave == Synth::Wave::SoftSquare) return Synth::SoftSquare(phase);
    return Synth::Sine(phase);
}

// Adds one partial; `frequency` is empty when the pitch never moves.
template <Synth::Wave wave>
void AddPartial(std::vector<float>& out, const std::vector<float>& frequency, float hz,
                const Tone::Partial& partial) {
    const float fade =
        partial.decay > 0.f ? std::exp(-1.f / (partial.decay * float(Synth::kSampleRate))) : 1.f;
    float gain = partial.gain;
    uint32_t phase = 0;
    if (frequency.empty() && partial.decay <= 0.f) {
        const uint32_t step = Synth::PhaseStep(hz * partial.ratio);
        for (float& sample : out) {
            sample += gain * At<wave>(phase);
            phase += step;
        }
        return;
    }
    if (frequency.empty()) {
        const uint32_t step = Synth::PhaseStep(hz * partial.ratio);
        for (float& sample : out) {
            sample += gain * At<wave>(phase);
            phase += step;
            gain *= fade;
        }
        return;
    }
    const float scale = partial.ratio * kCyclesPerHz;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += gain * At<wave>(phase);
        phase += uint32_t(int64_t(frequency[i] * scale));
        gain *= fade;
    }
}

}  // namespace

std::vector<float> Tone::Render() const {
    const float rate = float(Synth::kSampleRate);
    std::vector<float> out(envelope.Frames(gate));

    // Instantaneous frequency of the fundamental, shared by every partial, when it moves.
    std::vector<float> frequency;
    const bool glides = glideHz > 0.f && glideTime > 0.f;
    float highest = std::max(hz, glides ? glideHz : 0.f) * (1.f + vibratoDepth);
    if (glides || vibratoDepth > 0.f) {
        frequency.resize(out.size());
        const float glideStep = glides ? std::pow(glideHz / hz, 1.f / (glideTime * rate)) : 1.f;
        const size_t glideEnd = glides ? size_t(glideTime * rate) : 0;
        const uint32_t vibratoStep = Synth::PhaseStep(vibratoHz);
        uint32_t vibratoPhase = 0;
        float f = hz;
        for (size_t i = 0; i < out.size(); ++i) {
            if (i < glideEnd) f *= glideStep;
            frequency[i] = f * (1.f + vibratoDepth * Synth::Sine(vibratoPhase));
            vibratoPhase += vibratoStep;
        }
    }

    const std::vector<Partial> fundamental{Partial{}};
    for (const Partial& partial : partials.empty() ? fundamental : partials) {
        if (highest * partial.ratio > kHighestPartialHz) continue;
        switch (wave) {
            case Synth::Wave::Sine:
                AddPartial<Synth::Wave::Sine>(out, frequency, hz, partial);
                break;
            case Synth::Wave::Triangle:
                AddPartial<Synth::Wave::Triangle>(out, frequency, hz, partial);
                break;
            case Synth::Wave::SoftSquare:
                AddPartial<Synth::Wave::SoftSquare>(out, frequency, hz, partial);
                break;
        }
    }

    // Filtering before the envelope keeps the note's ends exactly silent.
    if (lowPass > 0.f) Synth::OnePole::LowPassTwice(out, lowPass);
    envelope.Apply(out, gate);
    return out;
}
