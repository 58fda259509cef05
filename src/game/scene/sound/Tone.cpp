#include "game/scene/sound/Tone.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHighestPartialHz = 16000.f;

}  // namespace

std::vector<float> Tone::Render() const {
    const float rate = float(Synth::kSampleRate);
    std::vector<float> out(size_t(std::ceil(envelope.End(gate) * rate)));
    std::vector<float> level(out.size());
    envelope.Fill(level, gate);

    // Instantaneous frequency of the fundamental, shared by every partial.
    std::vector<float> frequency(out.size());
    const bool glides = glideHz > 0.f && glideTime > 0.f;
    const float glideStep = glides ? std::pow(glideHz / hz, 1.f / (glideTime * rate)) : 1.f;
    const size_t glideEnd = glides ? size_t(glideTime * rate) : 0;
    float f = hz;
    float highest = hz;
    float vibratoPhase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < glideEnd) f *= glideStep;
        float v = 1.f;
        if (vibratoDepth > 0.f) {
            v += vibratoDepth * Synth::Sine(vibratoPhase);
            vibratoPhase += vibratoHz / rate;
            if (vibratoPhase >= 1.f) vibratoPhase -= 1.f;
        }
        frequency[i] = f * v;
        highest = std::max(highest, frequency[i]);
    }

    const std::vector<Partial> fundamental{Partial{}};
    for (const Partial& partial : partials.empty() ? fundamental : partials) {
        if (highest * partial.ratio > kHighestPartialHz) continue;
        const float fade = partial.decay > 0.f ? std::exp(-1.f / (partial.decay * rate)) : 1.f;
        float gain = partial.gain;
        float phase = 0.f;
        const float perSample = partial.ratio / rate;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += gain * Synth::Oscillate(wave, phase);
            phase += frequency[i] * perSample;
            if (phase >= 1.f) phase -= std::floor(phase);
            gain *= fade;
        }
    }

    Synth::OnePole first(lowPass), second(lowPass);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = out[i] * level[i];
        out[i] = lowPass > 0.f ? second.LowPass(first.LowPass(x)) : x;
    }
    return out;
}
