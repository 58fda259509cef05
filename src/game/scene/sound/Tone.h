#pragma once
// A pitched voice: partials of one waveform with a pitch glide, vibrato, an envelope, per-partial
// decays and a gentle low-pass. Rendered into mono samples that a mix places and pans (whole, or
// block by block with ToneRenderer).
#include <vector>

#include "game/scene/sound/Synth.h"

struct Tone {
    struct Partial {
        float ratio = 1.f;
        float gain = 1.f;
        // Time constant of its own exponential fade, in seconds; 0 keeps it for the whole note.
        float decay = 0.f;
    };

    float hz = 440.f;
    // Exponential glide from hz to glideHz over glideTime seconds; 0 keeps the pitch.
    float glideHz = 0.f;
    float glideTime = 0.1f;
    Synth::Wave wave = Synth::Wave::Sine;
    // None means the fundamental alone.
    std::vector<Partial> partials;
    Synth::Envelope envelope;
    // Seconds the note is held before its release.
    float gate = 0.1f;
    float vibratoHz = 0.f;
    // Fraction of the frequency.
    float vibratoDepth = 0.f;
    // Two-pole low-pass cutoff in Hz; 0 leaves the sound open.
    float lowPass = 0.f;

    std::vector<float> Render() const;
};
