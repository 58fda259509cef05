#include "game/rules/Rng.h"

namespace rules {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
uint64_t Rotr(uint64_t x, int k) { return (x >> k) | (x << (64 - k)); }
}  // namespace

Rng::Rng(uint64_t seed) {
    uint64_t x = seed;
    for (auto& v : s_) v = SplitMix(x);
}

Rng Rng::FromState(const State& state) {
    Rng r;
    r.s_ = state;
    // An all-zero state would give zeros for ever.
    if (state == State{}) r = Rng(0);
    return r;
}

uint64_t Rng::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

Rng Rng::Previous() const {
    // Next() is a bijection of the state made of xors, a shift and a rotation; undone in reverse.
    const uint64_t s3x1 = Rotr(s_[3], 45);  // s3 ^ s1
    const uint64_t s0 = s_[0] ^ s3x1;
    // s_[1] ^ s_[2] == s1 ^ (s1 << 17), which the shifts below solve for s1.
    const uint64_t c = s_[1] ^ s_[2];
    const uint64_t s1 = c ^ (c << 17) ^ (c << 34) ^ (c << 51);
    const uint64_t s2 = s_[1] ^ s1 ^ s0;
    Rng r;
    r.s_ = {s0, s1, s2, s3x1 ^ s1};
    return r;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(Next() % span);
}

uint64_t Rng::GameSeed(uint64_t sessionSeed) {
    uint64_t x = sessionSeed ^ 0x67616d65ull;  // "game"
    return SplitMix(x);
}

uint64_t Rng::VisualSeed(uint64_t sessionSeed) {
    uint64_t x = sessionSeed ^ 0x76697375616cull;  // "visual"
    return SplitMix(x);
}

}  // namespace rules
