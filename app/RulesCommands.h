#pragma once
// The commands that run the rules alone, without a scene: action replays and simulations.
#include <cstdint>
#include <string>

namespace RulesCommands {

// Plays an action log through the rules and checks every digest: 0 all agreed, 1 one differed
// or an action was illegal, 2 the file cannot be read. "daily:YYYY-MM-DD" names the day's counted
// daily game kept in the data folder (`dataDir`, else the default one). With `show`, every
// placement is printed with the board it leaves.
int ReplayActions(const std::string& file, const std::string& dataDir = {}, bool show = false);
struct SimulateOptions {
    int games = 1;
    std::string mode = "classic";
    std::string player = "greedy";  // or "solver"
    uint64_t seed = 1;
    int jobs = 1;                       // threads playing games side by side
    int maxPlacements = 1'000'000;      // a game that lasts longer stops there (and is counted)
};

// Plays the games and prints one summary line: 0, or 2 for a wrong mode or player.
int Simulate(const SimulateOptions& options);

}  // namespace RulesCommands
