/*
 * Turns elapsed playing time into a time within the clip and writes the tracks' values at that
 * time into an object.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

float AnimationClip::WrapTime(double elapsed) const {
    // fmod by a length of zero would give NaN.
    if (length <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return static_cast<float>(std::min<double>(elapsed, length));
        case WrapMode::Loop:
            return static_cast<float>(std::fmod(elapsed, double(length)));
        case WrapMode::PingPong: {
            const double phase = std::fmod(elapsed, 2.0 * length);
            // With length 2 and 3 seconds elapsed, the phase is 3 and the result 4 - 3 = 1, on the
            // way back.
            return static_cast<float>(phase <= length ? phase : 2.0 * length - phase);
        }
    }
    return 0;
}

void AnimationClip::Sample(GameObject& target, float time) const {
    for (const AnimationTrack& track : tracks) {
        track.Apply(target, time);
        if (!target.IsAlive()) return;  // a setter of one's own may end the object
    }
}

}  // namespace platform
