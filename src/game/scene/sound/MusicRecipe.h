#pragma once
// The background music: a calm loop in C major at 90 beats a minute, twelve bars of soft pad
// chords under a gentle arpeggio, with a flute-like tune in its last eight bars. The mix wraps
// around, so the end of the clip runs into its start without a seam.
#include <cstddef>

#include "game/scene/sound/SynthBuffer.h"

struct MusicRecipe {
    static constexpr int kBeatsPerMinute = 90;
    static constexpr int kBars = 12;
    static constexpr int kBeatsPerBar = 4;

    static SynthBuffer CalmLoop();
    // The loop's length, known without making it.
    static size_t LoopFrames();
};
