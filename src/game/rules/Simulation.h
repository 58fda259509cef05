#pragma once
// Whole games played through the rules alone, for benchmarks and `lattix --simulate`: no scene,
// no timing, as fast as the rules go. A lost game takes its rescues as a player who accepts every
// offer would (the free revive, then the second chance), then ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/rules/Actions.h"
#include "game/rules/Game.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

// Picks the next placement of a game, or none to give up.
using Player = std::function<std::optional<Place>(const Game&)>;

struct GameResult {
    int score = 0;
    int placements = 0;
    bool capped = false;  // stopped at the most placements allowed, not lost
};

inline constexpr int kMaxPlacements = 1'000'000;  // a player who never loses still ends

struct SimulationSummary {
    int games = 0;
    int capped = 0;
    int64_t placements = 0;
    double meanScore = 0;
    double medianScore = 0;
    std::vector<GameResult> results;
};

// One game of `mode` dealt from `seed`; the timed bar runs `tickSeconds` of game time per
// placement (a quick player's pace). A game stops after `maxPlacements`.
GameResult PlayOneGame(const PieceCatalog& catalog, GameMode mode, uint64_t seed, const Player& player,
                       float tickSeconds = 1.0f, int maxPlacements = kMaxPlacements);
SimulationSummary Simulate(const PieceCatalog& catalog, GameMode mode, uint64_t seed, int games,
                           const std::function<Player(uint64_t)>& makePlayer, int maxPlacements = kMaxPlacements);

// The deal seed of each of `games` games from one seed, and the player's seed of each.
std::vector<uint64_t> GameSeeds(uint64_t seed, int games);
uint64_t PlayerSeed(uint64_t gameSeed);
// Counts, mean and median of results played in any order or on any thread.
SimulationSummary Summarise(std::vector<GameResult> results);

}  // namespace rules
