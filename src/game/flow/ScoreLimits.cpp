/*
 * Keeps scores in range by adding in 64 bits and clamping afterwards.
 */
#include "game/flow/ScoreLimits.h"

#include <algorithm>

int ScoreLimits::Clamp(int64_t score) {
    return static_cast<int>(std::clamp<int64_t>(score, 0, kMaxScore));
}

int ScoreLimits::Add(int score, int gained) {
    return Clamp(static_cast<int64_t>(score) + gained);
}
