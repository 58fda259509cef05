#pragma once
// The commands that run the rules alone, without a scene: action replays and simulations.
#include <cstdint>
#include <string>

namespace RulesCommands {

// Plays an action log through the rules and checks every digest: 0 all agreed, 1 one differed
// or an action was illegal, 2 the file cannot be read.
int ReplayActions(const std::string& file);
// Plays `games` games and prints one summary line: 0, or 2 for a wrong mode or player.
int Simulate(int games, const std::string& mode, const std::string& player, uint64_t seed);

}  // namespace RulesCommands
