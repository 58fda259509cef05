#pragma once
// The background music: a calm loop in C major at 90 beats a minute, twelve bars of soft pad
// chords under a gentle arpeggio, with a flute-like tune in its last eight bars. The mix wraps
// around, so the end of the clip runs into its start without a seam. It is streamed: made as it
// plays, a block at a time, never held whole.
#include <cstddef>
#include <memory>

#include "platform/engine/AudioClipReader.h"

struct MusicRecipe {
    static constexpr int kBeatsPerMinute = 90;
    static constexpr int kBars = 12;
    static constexpr int kBeatsPerBar = 4;

    // 44100 Hz stereo from the loop's start.
    static std::unique_ptr<platform::AudioClipReader> CalmLoop();
    // The loop's length, known without making it.
    static size_t LoopFrames();
};
