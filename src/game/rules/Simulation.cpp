#include "game/rules/Simulation.h"

#include <algorithm>
#include <numeric>

namespace rules {
namespace {
constexpr int kMaxPlacements = 1'000'000;  // a player who never loses still ends
constexpr float kFixedStep = 0.02f;

// Accepts the rescues a lost game is offered; false once none is left.
bool Rescued(Game& game) {
    for (RescueKind kind : {RescueKind::FreeRevive, RescueKind::SecondChance}) {
        if (game.Execute(OfferRescue{kind}).applied) return game.Execute(Rescue{}).applied;
    }
    return false;
}

void RunClock(Game& game, float seconds, int& budget) {
    if (game.state().mode != GameMode::TIMED) return;
    for (float t = 0; t < seconds && budget > 0; t += kFixedStep, --budget) game.Execute(Tick{kFixedStep});
}
}  // namespace

GameResult PlayOneGame(const PieceCatalog& catalog, GameMode mode, uint64_t seed, const Player& player,
                       float tickSeconds) {
    Game game(catalog, Game::NewGame(catalog, mode, Rng(seed), 0, false));
    GameResult result;
    int tickBudget = 50'000'000;
    while (result.placements < kMaxPlacements) {
        if (game.Lost() && !Rescued(game)) break;
        const std::optional<Place> move = player(game);
        const Outcome out = move ? game.Execute(*move) : Outcome{};
        if (!out.applied) {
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

SimulationSummary Simulate(const PieceCatalog& catalog, GameMode mode, uint64_t seed, int games,
                           const std::function<Player(uint64_t)>& makePlayer) {
    SimulationSummary summary;
    Rng seeds(seed);
    for (int i = 0; i < games; ++i) {
        const uint64_t gameSeed = seeds.Next();
        const GameResult r = PlayOneGame(catalog, mode, gameSeed, makePlayer(gameSeed ^ 0x9e3779b97f4a7c15ull));
        summary.results.push_back(r);
        summary.placements += r.placements;
    }
    summary.games = games;
    if (games > 0) {
        std::vector<int> scores;
        for (const GameResult& r : summary.results) scores.push_back(r.score);
        summary.meanScore = std::accumulate(scores.begin(), scores.end(), 0.0) / games;
        std::sort(scores.begin(), scores.end());
        summary.medianScore = games % 2 ? scores[static_cast<size_t>(games / 2)]
                                        : (scores[static_cast<size_t>(games / 2 - 1)] + scores[static_cast<size_t>(games / 2)]) / 2.0;
    }
    return summary;
}

}  // namespace rules
