#pragma once
// A named animation: tracks of animated properties over `length` seconds and what happens at the
// end (the wrap mode).
#include <string>
#include <vector>

#include "platform/engine/AnimationTrack.h"

namespace platform {

enum class WrapMode {
    Once,          // plays to the end, leaves the last values and stops
    Loop,          // starts again from the beginning
    PingPong,      // runs forwards and backwards
    ClampForever,  // holds the last values and keeps playing
};

struct AnimationClip {
    std::string name;
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    AnimationClip& Add(AnimationTrack track) {
        tracks.push_back(std::move(track));
        return *this;
    }
    // Clip time for `elapsed` seconds of playing.
    float WrapTime(double elapsed) const;
    // Writes every track's value at clip time `time`.
    void Sample(GameObject& target, float time) const;
};

}  // namespace platform
