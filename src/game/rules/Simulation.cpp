/*
 * Plays seeded games to their end and condenses the results into totals, mean and median. Simulate
 * draws one seed per game, builds a new player for each and hands the results to Summarise. Within
 * a game the loop alternates rescue, move and, in timed mode, clock ticks, until the cap, a final
 * loss or a refused move.
 */
#include "game/rules/Simulation.h"

#include <algorithm>
#include <numeric>

namespace rules {
namespace {
constexpr float kFixedStep = 0.02f;

// Accepts the rescues a lost game is offered; false once none is left.
bool Rescued(Game& game) {
    for (RescueKind kind : {RescueKind::FreeRevive, RescueKind::SecondChance}) {
        // Once an offer is taken up, the Rescue result is final for this call; the second kind is
        // tried only when the first offer is refused.
        if (game.Execute(OfferRescue{kind}).applied) return game.Execute(Rescue{}).applied;
    }
    return false;
}

// The budget is shared by the whole game: at zero the clock stands still, but placements go on.
void RunClock(Game& game, float seconds, int& budget) {
    if (game.state().mode != GameMode::TIMED) return;
    for (float t = 0; t < seconds && budget > 0; t += kFixedStep, --budget) game.Execute(Tick{kFixedStep});
}
}  // namespace

GameResult PlayOneGame(const PieceCatalog& catalog, GameMode mode, uint64_t seed, const Player& player,
                       float tickSeconds, int maxPlacements) {
    Game game(catalog, Game::NewGame(catalog, mode, Rng(seed), 0, false));
    GameResult result;
    int tickBudget = 50'000'000;
    while (true) {
        if (result.placements >= maxPlacements) {
            result.capped = true;
            break;
        }
        if (game.Lost() && !Rescued(game)) break;
        const std::optional<Place> move = player(game);
        const Outcome out = move ? game.Execute(*move) : Outcome{};
        if (!out.applied) {
            // If the game still counts as lost after a rescue, a failed move loops back to ask for
            // the next one.
            if (!game.Lost()) break;  // a player that gives up on a board that is not lost
            continue;
        }
        ++result.placements;
        // Each cleared line sends a token to the bar, one every 0.04 s, as on screen.
        if (mode == GameMode::TIMED) {
            for (int line = 0; line < out.clear.lines; ++line) {
                game.Execute(FillBar{});
                RunClock(game, 2 * kFixedStep, tickBudget);
            }
        }
        RunClock(game, tickSeconds, tickBudget);
    }
    result.score = game.state().score;
    return result;
}

std::vector<uint64_t> GameSeeds(uint64_t seed, int games) {
    std::vector<uint64_t> seeds;
    Rng stream(seed);
    for (int i = 0; i < games; ++i) seeds.push_back(stream.Next());
    return seeds;
}

// XOR with a nonzero constant gives distinct games distinct player seeds, never equal to the
// game's own.
uint64_t PlayerSeed(uint64_t gameSeed) { return gameSeed ^ 0x9e3779b97f4a7c15ull; }

SimulationSummary Summarise(std::vector<GameResult> results) {
    SimulationSummary summary;
    summary.games = static_cast<int>(results.size());
    std::vector<int> scores;
    for (const GameResult& r : results) {
        summary.placements += r.placements;
        summary.capped += r.capped;
        scores.push_back(r.score);
    }
    summary.results = std::move(results);
    // No games leaves mean and median at 0 and avoids dividing by zero.
    if (scores.empty()) return summary;
    const size_t n = scores.size();
    summary.meanScore = std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(n);
    // Only the copied scores are sorted, so results keep their order. Scores 10, 20, 40, 70 give a
    // median of (20 + 40) / 2.0 = 30.
    std::sort(scores.begin(), scores.end());
    summary.medianScore = n % 2 ? scores[n / 2] : (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
    return summary;
}

SimulationSummary Simulate(const PieceCatalog& catalog, GameMode mode, uint64_t seed, int games,
                           const std::function<Player(uint64_t)>& makePlayer, int maxPlacements) {
    std::vector<GameResult> results;
    for (uint64_t gameSeed : GameSeeds(seed, games)) {
        results.push_back(PlayOneGame(catalog, mode, gameSeed, makePlayer(PlayerSeed(gameSeed)), 1.0f, maxPlacements));
    }
    return Summarise(std::move(results));
}

}  // namespace rules
