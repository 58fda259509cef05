#pragma once
// Filtered noise under an envelope, with a low-pass whose cutoff glides: the body of whooshes,
// knocks and booms.
#include <cstdint>
#include <vector>

#include "game/scene/sound/Synth.h"

struct NoiseBurst {
    uint32_t seed = 1;
    Synth::Envelope envelope;
    float gate = 0.1f;
    // Two-pole low-pass gliding exponentially from lowPassFrom to lowPassTo over the whole burst;
    // 0 leaves it open.
    float lowPassFrom = 0.f;
    float lowPassTo = 0.f;
    // One-pole high-pass cutoff in Hz; 0 keeps the lows.
    float highPass = 0.f;
    // Time constant of an extra exponential fade, in seconds; 0 for none.
    float decay = 0.f;

    std::vector<float> Render() const;
};
