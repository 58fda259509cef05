#pragma once
// The game's random stream: xoshiro256** seeded through splitmix64, identical on every machine.
// It deals the pieces and picks the bombs' cells, and nothing else draws from it, so that a seed
// and a list of actions give the same game anywhere.
#include <array>
#include <cstdint>

namespace rules {

class Rng {
  public:
    using State = std::array<uint64_t, 4>;

    Rng() : Rng(1) {}
    explicit Rng(uint64_t seed);
    static Rng FromState(const State& state);

    uint64_t Next();
    // The stream one draw back: Previous().Next() is the draw that led here. The rank service
    // finds with it the stream a logged game was dealt from.
    Rng Previous() const;
    // [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    const State& state() const { return s_; }
    bool operator==(const Rng&) const = default;

    // The seeds of the two streams a session's one seed gives: the game's and the decoration's.
    static uint64_t GameSeed(uint64_t sessionSeed);
    static uint64_t VisualSeed(uint64_t sessionSeed);

  private:
    State s_{};
};

}  // namespace rules
