#pragma once
// A tone rendered a block at a time, sample for sample what Tone::Render gives at once: a long
// note is never held whole, only its running state (phases, fades, filter and envelope).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/scene/sound/Tone.h"

class ToneRenderer {
  public:
    explicit ToneRenderer(const Tone& tone);

    // The note's length, to the end of its release.
    size_t frames() const { return frames_; }
    bool finished() const { return at_ >= frames_; }
    size_t remaining() const { return frames_ - at_; }
    // Writes the next `count` samples over `out`; those past the note's end are silent.
    void Render(float* out, size_t count);
    // Moves on by `count` samples. They are rendered all the same: each depends on those before.
    void Skip(size_t count);

  private:
    static constexpr size_t kBlock = 256;
    struct Partial {
        float gain;
        float fade;     // per sample; 1 when it does not fade
        float cycles;   // phase per Hz of the fundamental, when the pitch moves
        uint32_t step;  // phase per sample, when it does not
        uint32_t phase = 0;
        bool fades;
    };

    void RenderBlock(float* out, size_t count);
    template <Synth::Wave wave>
    void AddPartials(float* out, const float* frequency, size_t count);

    Synth::Wave wave_;
    std::vector<Partial> partials_;
    // The fundamental's instantaneous frequency, when it glides or wavers.
    bool moves_;
    float frequency_;
    float glideStep_ = 1.f;
    size_t glideEnd_ = 0;
    float vibratoDepth_;
    uint32_t vibratoStep_;
    uint32_t vibratoPhase_ = 0;
    bool lowPasses_;
    Synth::OnePole first_, second_;
    Synth::EnvelopeRun envelope_;
    size_t frames_;
    size_t at_ = 0;
};
