/*
 * Replays action logs and plays batches of games straight on the rules, printing results to
 * standard output and complaints to standard error. Both commands load the piece catalog first or
 * soon after checking their arguments, and hand it by reference to everything that plays, so it
 * has to outlive the games and players. A replay reads one log and checks it in sequence; a
 * simulation shares its games among threads and sums up once all have finished.
 */
#include "RulesCommands.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <iostream>
#include <optional>
#include <vector>

#include "game/modes/DailyChallenge.h"
#include "game/rules/ActionReplay.h"
#include "game/rules/CivilDate.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/RulesHash.h"
#include "game/rules/Simulation.h"
#include "game/rules/Solver.h"
#include "game/rules/StateJson.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Resources.h"

namespace RulesCommands {
namespace {
// Problems in the file are printed but do not stop the command by themselves; only a catalog left
// empty does.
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

// A daily game's file in the data folder, or the name as given.
std::optional<std::string> LogFile(const std::string& name, const std::string& dataDir) {
    constexpr std::string_view kDaily = "daily:";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // For "daily:2024-05-01" the date parsed below is "2024-05-01".
    if (name.rfind(kDaily, 0) != 0) return name;
    const auto date = rules::ParseDate(std::string_view(name).substr(kDaily.size()));
    if (!date) {
        std::cerr << "lattix: " << name << " is not daily:YYYY-MM-DD\n";
        return std::nullopt;
    }
    // Must come before Path() below, which gives the folder the file is looked up in.
    if (!dataDir.empty()) platform::DataFolder::Set(dataDir);
    return DailyChallenge::ReplayFile(platform::DataFolder::Path(), *date).string();
}

std::string BoardText(rules::Bits cells) {
    std::string out;
    // Rows go from the highest down, so row 0 is printed at the bottom.
    for (int row = rules::kBoardSize - 1; row >= 0; --row) {
        out += "  ";
        for (int col = 0; col < rules::kBoardSize; ++col) out += rules::Has(cells, rules::CellIndex(row, col)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// Each placement of each game, as it is replayed, with the board it leaves.
void Show(const rules::ActionLog::File& log, const rules::PieceCatalog& catalog) {
    for (const rules::LoggedGame& logged : log.games) {
        rules::Game game(catalog, logged.start);
        int move = 0;
        // Time passes before each action: Ticks run until the game's count reaches the one logged
        // with the action, so the action meets the same moment as when it was recorded.
        for (const rules::LoggedAction& a : logged.actions) {
            while (game.state().ticks < a.ticks) game.Execute(rules::Tick{log.tickSeconds});
            const rules::Outcome out = game.Execute(a.action);
            // Ends only this game's printout; the next logged game is still shown.
            if (!out.applied) break;
            const auto* place = std::get_if<rules::Place>(&a.action);
            // Other actions have been executed by now and shape the later boards, but they print
            // nothing and take no move number.
            if (!place) continue;
            std::cout << "move " << ++move << ": " << catalog.Template(out.placedPiece).name << " at " << place->row
                      << "," << place->col << "  +" << out.points << "  score " << game.state().score << '\n'
                      << BoardText(game.state().position.cells);
        }
    }
}
}  // namespace

int ReplayActions(const std::string& name, const std::string& dataDir, bool show) {
    const auto catalog = LoadCatalog();
    if (!catalog) return 2;
    const auto file = LogFile(name, dataDir);
    if (!file) return 2;
    std::ifstream in(*file);
    if (!in) {
        std::cerr << "lattix: cannot read " << *file << '\n';
        return 2;
    }
    std::string why;
    const auto log = rules::ActionLog::Read(in, *catalog, why);
    if (!log) {
        std::cerr << "lattix: " << *file << ": " << why << '\n';
        return 2;
    }
    // Plays the log separately from the check below, so the moves are printed even when the check
    // then fails.
    if (show) Show(*log, *catalog);
    const rules::ReplayResult r = rules::ReplayLog(*log, *catalog);
    // Printed before the result is tested, so a failed replay also shows its last score and hash.
    std::cout << "games " << r.games << " actions " << r.actions << " score " << r.last.score << " hash "
              << rules::HashText(rules::HashState(r.last)) << '\n';
    if (!r.ok) {
        std::cerr << "lattix: replay " << r.message << '\n';
        return 1;
    }
    return 0;
}

namespace {
// A player for each game, made on the thread that plays it.
std::optional<std::function<rules::Player(uint64_t)>> PlayerNamed(const std::string& name,
                                                                   const rules::PieceCatalog& catalog) {
    if (name == "greedy") {
        return [](uint64_t seed) -> rules::Player {
            // The closure owns its player, and `mutable` lets Choose change that player's state
            // from move to move.
            return [greedy = rules::GreedyPlayer(seed)](const rules::Game& game) mutable { return greedy.Choose(game); };
        };
    }
    if (name == "solver") {
        // Holds the catalog by reference, so the factory must not outlive it. The shared pointer
        // lets copies of one closure use the same solver, while each game gets a new one.
        return [&catalog](uint64_t) -> rules::Player {
            auto solver = std::make_shared<rules::Solver>(catalog);
            return [solver](const rules::Game& game) { return solver->Choose(game); };
        };
    }
    return std::nullopt;
}
}  // namespace

int Simulate(const SimulateOptions& o) {
    const auto mode = ModeNamed(o.mode);
    if (!mode) {
        std::cerr << "lattix: --mode takes classic, timed or bomb\n";
        return 2;
    }
    const auto catalog = LoadCatalog();
    if (!catalog) return 2;
    const auto makePlayer = PlayerNamed(o.player, *catalog);
    if (!makePlayer) {
        std::cerr << "lattix: --player takes greedy or solver\n";
        return 2;
    }
    // Started after the catalog is loaded, so placements/s leaves out that time.
    const auto start = std::chrono::steady_clock::now();
    // Each game's seed is fixed by its place in the list, so any number of threads plays the same
    // games to the same scores.
    const std::vector<uint64_t> seeds = rules::GameSeeds(o.seed, o.games);
    // Full size from the start: each thread writes only the slots whose index it drew, so no lock
    // is needed and nothing moves.
    std::vector<rules::GameResult> results(seeds.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands out each index once. With 3 games and 2 threads, 0, 1 and 2
        // are played and the draws of 3 and 4 end the two loops.
        for (size_t i = next++; i < seeds.size(); i = next++) {
            results[i] = rules::PlayOneGame(*catalog, *mode, seeds[i], (*makePlayer)(rules::PlayerSeed(seeds[i])), 1.0f,
                                            o.maxPlacements);
        }
    };
    std::vector<std::thread> threads;
    // Counts from 1 because this thread works too: 4 jobs start three threads, 1 job none.
    for (int t = 1; t < o.jobs; ++t) threads.emplace_back(work);
    work();
    // All must be done before `results` is moved away below.
    for (std::thread& t : threads) t.join();
    const rules::SimulationSummary s = rules::Summarise(std::move(results));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "games " << s.games << " placements " << s.placements << " mean score " << s.meanScore
              << " median score " << s.medianScore << " placements/s "
              << static_cast<long long>(seconds > 0 ? static_cast<double>(s.placements) / seconds : 0);
    if (s.capped > 0) std::cout << " capped " << s.capped << " at " << o.maxPlacements << " placements";
    std::cout << '\n';
    return 0;
}

}  // namespace RulesCommands
