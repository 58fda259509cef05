/*
 * Fills a buffer with seeded noise, runs each sample through the optional high-pass and then the
 * gliding low-pass, applies the extra fade, and finally lays the envelope over the whole buffer.
 */
#include "game/scene/sound/NoiseBurst.h"

#include <cmath>

namespace {

// The one-pole coefficient without an exp per sample; close enough below a quarter of the rate.
float Coefficient(float hz) {
    float w = 2.f * Synth::kPi * hz / float(Synth::kSampleRate);
    return w / (1.f + w);
}

}  // namespace

std::vector<float> NoiseBurst::Render() const {
    const float rate = float(Synth::kSampleRate);
    std::vector<float> out(envelope.Frames(gate));

    Synth::Noise noise(seed);
    Synth::OnePole high(highPass);
    const bool lowPasses = lowPassFrom > 0.f;
    const float to = lowPassTo > 0.f ? lowPassTo : lowPassFrom;
    // The n-th root of the end ratio, multiplied in once a sample, makes the glide exponential:
    // from 2500 to 500 Hz it passes about 1118 Hz halfway. The empty check avoids dividing by
    // zero.
    const float cutoffStep =
        lowPasses && !out.empty() ? std::pow(to / lowPassFrom, 1.f / float(out.size())) : 1.f;
    const float fade = decay > 0.f ? std::exp(-1.f / (decay * rate)) : 1.f;
    float cutoff = lowPassFrom;
    float gain = 1.f;
    float first = 0.f, second = 0.f;
    for (float& sample : out) {
        float x = noise.Next();
        if (highPass > 0.f) x = high.HighPass(x);
        if (lowPasses) {
            float c = Coefficient(cutoff);
            first += c * (x - first);
            second += c * (first - second);
            x = second;
            cutoff *= cutoffStep;
        }
        sample = x * gain;
        gain *= fade;
    }
    envelope.Apply(out, gate);
    return out;
}
