#pragma once
// A looping arrangement: tones placed at frames of a loop, each panned and levelled, some of them
// through an echo, the whole levelled so that its loudest sample reaches `peak`. A note that runs
// past the loop's end carries on from its start. LoopStream plays it.
#include <cstddef>
#include <vector>

#include "game/scene/sound/EchoTap.h"
#include "game/scene/sound/Tone.h"

struct LoopScore {
    struct Note {
        Tone tone;
        size_t startFrame = 0;
        float gain = 1.f;
        float pan = 0.f;
        bool echoed = false;
    };

    size_t frames = 0;
    // In mixing order: at any frame the notes sounding there add up in this order.
    std::vector<Note> notes;
    // Made for a loop of `frames` (EchoTap::Make(..., frames, true)).
    std::vector<EchoTap> echo;
    float peak = 1.f;
};
