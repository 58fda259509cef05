#include "platform/engine/Random.h"

#include <random>

namespace platform {
namespace {
// The standard's 64-bit Mersenne Twister: its sequence is fixed by the standard, so a seed gives
// the same numbers on every machine (the ranges below are our own arithmetic, not a library's).
struct State {
    std::mt19937_64 engine{12345};
    uint64_t seed = 12345;
};
State& Generator() {
    static State state;
    return state;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed = seed;
    Generator().engine.seed(seed);
}

uint64_t Random::seed() { return Generator().seed; }

uint64_t Random::NextUInt64() { return Generator().engine(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(NextUInt64() % span);
}

float Random::value() { return static_cast<float>((NextUInt64() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace platform
