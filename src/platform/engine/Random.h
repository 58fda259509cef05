#pragma once
// The one seedable generator of the game, so that a seed and a script replay a game exactly.
#include <array>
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
    // The generator's words as they stand (state hashes of replays).
    static std::array<uint64_t, 4> State();
};

}  // namespace platform
