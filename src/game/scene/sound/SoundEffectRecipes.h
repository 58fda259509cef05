#pragma once
// The short game sounds, each a finished mix: faded at both ends and levelled below full scale.
#include "game/scene/sound/SynthBuffer.h"

struct SoundEffectRecipes {
    static SynthBuffer Button();
    static SynthBuffer BlockSelected();
    static SynthBuffer BlockPlace();
    static SynthBuffer BlockMiss();
    static SynthBuffer DestroySquare();
    // Rising chimes for one, two and three or more lines; each higher and richer than the last.
    static SynthBuffer Good();
    static SynthBuffer Great();
    static SynthBuffer Ex();
    static SynthBuffer GameOver();
    static SynthBuffer Explosion();
};
