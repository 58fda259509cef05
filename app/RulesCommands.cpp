#include "RulesCommands.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "game/rules/ActionReplay.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/RulesHash.h"
#include "game/rules/Simulation.h"
#include "game/rules/StateJson.h"
#include "platform/services/Resources.h"

namespace RulesCommands {
namespace {
std::optional<rules::PieceCatalog> LoadCatalog() {
    const auto text = platform::Resources::LoadText("content/pieces.json");
    if (!text) {
        std::cerr << "lattix: content/pieces.json is missing\n";
        return std::nullopt;
    }
    std::vector<std::string> problems;
    rules::PieceCatalog catalog = rules::PieceCatalog::FromJson(*text, problems);
    for (const std::string& p : problems) std::cerr << "lattix: " << p << '\n';
    if (catalog.empty()) return std::nullopt;
    return catalog;
}

std::optional<GameMode> ModeNamed(const std::string& name) {
    if (name == "classic" || name == "0" || name == "CLASSIC") return GameMode::CLASSIC;
    if (name == "timed" || name == "1" || name == "TIMED") return GameMode::TIMED;
    if (name == "bomb" || name == "2" || name == "BOMB") return GameMode::BOMB;
    return std::nullopt;
}
}  // namespace

int ReplayActions(const std::string& file) {
    const auto catalog = LoadCatalog();
    if (!catalog) return 2;
    std::ifstream in(file);
    if (!in) {
        std::cerr << "lattix: cannot read " << file << '\n';
        return 2;
    }
    std::string why;
    const auto log = rules::ActionLog::Read(in, *catalog, why);
    if (!log) {
        std::cerr << "lattix: " << file << ": " << why << '\n';
        return 2;
    }
    const rules::ReplayResult r = rules::ReplayLog(*log, *catalog);
    std::cout << "games " << r.games << " actions " << r.actions << " score " << r.last.score << " hash "
              << rules::HashText(rules::HashState(r.last)) << '\n';
    if (!r.ok) {
        std::cerr << "lattix: replay " << r.message << '\n';
        return 1;
    }
    return 0;
}

int Simulate(int games, const std::string& modeName, const std::string& player, uint64_t seed) {
    const auto mode = ModeNamed(modeName);
    if (!mode) {
        std::cerr << "lattix: --mode takes classic, timed or bomb\n";
        return 2;
    }
    if (player != "greedy") {
        std::cerr << "lattix: --player takes greedy\n";
        return 2;
    }
    const auto catalog = LoadCatalog();
    if (!catalog) return 2;
    const auto start = std::chrono::steady_clock::now();
    const rules::SimulationSummary s = rules::Simulate(*catalog, *mode, seed, games, [](uint64_t playerSeed) {
        return [greedy = rules::GreedyPlayer(playerSeed)](const rules::Game& game) mutable {
            return greedy.Choose(game);
        };
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "games " << s.games << " placements " << s.placements << " mean score " << s.meanScore
              << " median score " << s.medianScore << " placements/s "
              << static_cast<long long>(seconds > 0 ? s.placements / seconds : 0) << '\n';
    return 0;
}

}  // namespace RulesCommands
