#include "platform/engine/Random.h"

namespace platform {
namespace {
// xoshiro256** seeded through splitmix64: fast, small state, identical on every machine.
struct State {
    uint64_t s[4];
    uint64_t seed;
};
State state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Init {
    Init() { Random::InitState(12345); }
} init;
}  // namespace

void Random::InitState(uint64_t seed) {
    state.seed = seed;
    uint64_t x = seed;
    for (auto& v : state.s) v = SplitMix(x);
}

uint64_t Random::seed() { return state.seed; }

std::array<uint64_t, 4> Random::State() { return {state.s[0], state.s[1], state.s[2], state.s[3]}; }

uint64_t Random::NextUInt64() {
    uint64_t* s = state.s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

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
