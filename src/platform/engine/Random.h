#pragma once
// The seedable generator of decoration (particles, shakes, the flying score, the sweep's order), so
// that a seed and a script replay a run exactly. The game's deals have a stream of their own.
#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();
    // [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1].
    static float value();
    static uint64_t NextUInt64();
};

}  // namespace platform
