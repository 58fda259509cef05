/*
 * Renders a note in blocks of at most kBlock samples: the pitch is worked out first if it moves,
 * then the partials are summed, filtered and shaped by the envelope. Phases, gains, filter states
 * and the envelope's position all carry over, so the way a caller splits the note does not change
 * its samples. One position, at_, is advanced at the end of each block and tells both the glide
 * and the note's end where they are.
 */
#include "game/scene/sound/ToneRenderer.h"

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

}  // namespace

ToneRenderer::ToneRenderer(const Tone& tone)
    : wave_(tone.wave),
      frequency_(tone.hz),
      vibratoDepth_(tone.vibratoDepth),
      vibratoStep_(Synth::PhaseStep(tone.vibratoHz)),
      lowPasses_(tone.lowPass > 0.f),
      first_(tone.lowPass),
      second_(tone.lowPass),
      envelope_(tone.envelope, tone.gate, tone.envelope.Frames(tone.gate)),
      frames_(tone.envelope.Frames(tone.gate)) {
    const float rate = float(Synth::kSampleRate);
    const bool glides = tone.glideHz > 0.f && tone.glideTime > 0.f;
    moves_ = glides || tone.vibratoDepth > 0.f;
    if (glides) {
        // The ratio between neighbouring samples: going from 440 to 880 Hz in 0.1 s multiplies by
        // 2^(1/4410) for 4410 samples, after which the pitch stays put.
        glideStep_ = std::pow(tone.glideHz / tone.hz, 1.f / (tone.glideTime * rate));
        glideEnd_ = size_t(tone.glideTime * rate);
    }
    // The highest pitch the note can reach, with glide and vibrato counted in. A partial that
    // would pass the limit at that pitch is left out of the whole note, so it cannot drop out
    // halfway: at a steady 3000 Hz a ratio of 5 stays and 6 goes.
    const float highest = std::max(tone.hz, glides ? tone.glideHz : 0.f) * (1.f + vibratoDepth_);
    const std::vector<Tone::Partial> fundamental{Tone::Partial{}};
    for (const Tone::Partial& p : tone.partials.empty() ? fundamental : tone.partials) {
        if (highest * p.ratio > kHighestPartialHz) continue;
        Partial partial;
        partial.gain = p.gain;
        partial.fades = p.decay > 0.f;
        partial.fade = partial.fades ? std::exp(-1.f / (p.decay * rate)) : 1.f;
        partial.cycles = p.ratio * kCyclesPerHz;
        partial.step = Synth::PhaseStep(tone.hz * p.ratio);
        partials_.push_back(partial);
    }
}

void ToneRenderer::Render(float* out, size_t count) {
    while (count > 0 && at_ < frames_) {
        // A block may not exceed kBlock, the size of RenderBlock's frequency array. RenderBlock
        // moves at_ on, which is what ends this loop.
        const size_t n = std::min({count, kBlock, frames_ - at_});
        RenderBlock(out, n);
        out += n;
        count -= n;
    }
    std::fill(out, out + count, 0.f);
}

void ToneRenderer::Skip(size_t count) {
    float scratch[kBlock];
    while (count > 0 && !finished()) {
        const size_t n = std::min(count, kBlock);
        Render(scratch, n);
        count -= n;
    }
}

// Adds each partial to what is in out, so the block has to be cleared beforehand. The kind of
// pitch is chosen outside the sample loops to keep them short.
template <Synth::Wave wave>
void ToneRenderer::AddPartials(float* out, const float* frequency, size_t count) {
    for (Partial& p : partials_) {
        float gain = p.gain;
        uint32_t phase = p.phase;
        if (frequency) {
            for (size_t i = 0; i < count; ++i) {
                out[i] += gain * At<wave>(phase);
                // Going through int64_t lets a negative frequency, from a vibrato depth above 1,
                // wrap as a phase running backwards.
                phase += uint32_t(int64_t(frequency[i] * p.cycles));
                gain *= p.fade;
            }
        } else if (p.fades) {
            for (size_t i = 0; i < count; ++i) {
                out[i] += gain * At<wave>(phase);
                phase += p.step;
                gain *= p.fade;
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                out[i] += gain * At<wave>(phase);
                phase += p.step;
            }
        }
        // Stored back so that the next block goes on without a jump in level or phase.
        p.gain = gain;
        p.phase = phase;
    }
}

void ToneRenderer::RenderBlock(float* out, size_t count) {
    std::fill(out, out + count, 0.f);
    float frequency[kBlock];
    if (moves_) {
        for (size_t i = 0; i < count; ++i) {
            if (at_ + i < glideEnd_) frequency_ *= glideStep_;
            // Vibrato scales a copy and leaves frequency_ to the glide alone, so the wavering
            // never builds up: 440 Hz at a depth of 0.01 stays within 435.6 to 444.4.
            frequency[i] = frequency_ * (1.f + vibratoDepth_ * Synth::Sine(vibratoPhase_));
            vibratoPhase_ += vibratoStep_;
        }
    }
    const float* moving = moves_ ? frequency : nullptr;
    switch (wave_) {
        case Synth::Wave::Sine:
            AddPartials<Synth::Wave::Sine>(out, moving, count);
            break;
        case Synth::Wave::Triangle:
            AddPartials<Synth::Wave::Triangle>(out, moving, count);
            break;
        case Synth::Wave::SoftSquare:
            AddPartials<Synth::Wave::SoftSquare>(out, moving, count);
            break;
    }
    // Filtering before the envelope keeps the note's ends exactly silent.
    if (lowPasses_) first_.LowPassTwice(out, count, second_);
    envelope_.Apply(out, count);
    at_ += count;
}
