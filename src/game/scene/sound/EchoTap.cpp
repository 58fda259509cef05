/*
 * Works out an echo's repeats as a list of taps, and how far back the furthest one reaches, which
 * tells a delay line how much of the past to keep.
 */
#include "game/scene/sound/EchoTap.h"

#include <algorithm>
#include <cmath>

#include "game/scene/sound/Synth.h"

std::vector<EchoTap> EchoTap::Make(float delaySeconds, float feedback, int repeats, float spread,
                                   size_t frames, bool looping) {
    std::vector<EchoTap> taps;
    const size_t delay = size_t(std::lround(delaySeconds * Synth::kSampleRate));
    if (frames == 0 || delay == 0) return taps;
    float gain = 1.f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        const size_t offset = delay * size_t(r);
        if (!looping && offset >= frames) break;
        const float lean = spread * 0.5f;
        // A loop's offsets wrap: a delay of 400 in 1000 frames gives shifts of 400, 800 and 200.
        taps.push_back({offset % frames, gain, gain * (1.f - lean), gain * lean, r % 2 == 1});
    }
    return taps;
}

size_t EchoTap::Reach(const std::vector<EchoTap>& taps) {
    size_t reach = 0;
    for (const EchoTap& tap : taps) reach = std::max(reach, tap.shift);
    return reach;
}
