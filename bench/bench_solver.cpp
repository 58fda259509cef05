// The solver on 10,000 positions from real games (greedy and solver play of every mode) and on
// 10,000 made-up ones (random boards and trays): the worst and the median time of one answer,
// the best of three tries each so that a descheduled thread does not count. Beside them, two
// references on the same real positions: the greedy player's choice, and a plain search (every
// order, every placement, the openness of every board it ends on; no memory of positions, no
// symmetry, no cut-offs) on the first 200.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/rules/AnchorMask.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/Simulation.h"
#include "game/rules/Solver.h"
#include "support/Figures.h"

namespace {

// Times the solver over fixed sets of positions and sets two slower or simpler ways of answering
// beside it. Positions and MadeUpPositions build their sets once, on first use, and all benchmarks
// share them. SolveAll turns a set into per-position times, from which the counters and the named
// figures are taken. PlainSearch scores the end of every line of play itself and keeps the highest
// score. All seeds are fixed, so the sets stay the same as long as the rules and players do.
constexpr size_t kPositions = 10'000;
constexpr size_t kPlainPositions = 200;
constexpr int kMaxPlacements = 3'000;  // a solver's game can go on for ever

const rules::PieceCatalog& Catalog() {
    static const rules::PieceCatalog catalog = [] {
        std::vector<std::string> problems;
        return rules::PieceCatalog::FromFile(
            std::string(LATTIX_SOURCE_ASSETS) + "/content/pieces.json", problems);
    }();
    return catalog;
}

// Every position a player faced, game after game, until there are enough; then an even pick.
const std::vector<rules::GameState>& Positions() {
    static const std::vector<rules::GameState> positions = [] {
        std::vector<rules::GameState> all;
        rules::Solver solver(Catalog());
        // Mode follows the seed modulo 3 and the player modulo 4, so any 12 seeds in a row give
        // each mode one solver game and three greedy ones. The size is checked only between games,
        // so the last game may run past the target.
        for (uint64_t seed = 1; all.size() < 4 * kPositions; ++seed) {
            const auto mode = kAllGameModes[seed % 3];
            const bool solverPlays = seed % 4 == 0;
            rules::GreedyPlayer greedy(seed);
            const rules::Player player = [&](const rules::Game& game) {
                // The state is recorded before the choice, so each entry is a position still
                // waiting for its answer.
                all.push_back(game.state());
                return solverPlays ? solver.Choose(game) : greedy.Choose(game);
            };
            rules::PlayOneGame(Catalog(), mode, seed, player, 1.0f, kMaxPlacements);
        }
        std::vector<rules::GameState> picked;
        // At least 40,000 states were gathered, so the stride is 4 or more. Rounding down keeps
        // the last index in range: 43,500 states give stride 4 and a last index of 39,996.
        const size_t stride = all.size() / kPositions;
        for (size_t i = 0; i < kPositions; ++i) picked.push_back(all[i * stride]);
        return picked;
    }();
    return positions;
}

// Random boards (any density, full lines cleared) with random trays: what no game may reach.
const std::vector<rules::GameState>& MadeUpPositions() {
    static const std::vector<rules::GameState> positions = [] {
        std::vector<rules::GameState> out;
        rules::Rng rng(2026);
        for (size_t i = 0; i < kPositions; ++i) {
            rules::GameState s =
                rules::Game::NewGame(Catalog(), kAllGameModes[i % 3], rules::Rng(i), 0, false);
            // Drawn once per board, so the set runs from almost empty boards to crowded ones.
            const int density = rng.Range(0, 70);
            rules::Bits cells = 0;
            for (int c = 0; c < rules::kCellCount; ++c) {
                if (rng.Range(0, 100) < density) cells |= rules::CellBit(c);
            }
            // Rows and columns are both found on the board before anything is removed, so a full
            // row crossing a full column does not hide it.
            s.position.cells =
                cells & ~rules::LineCells(rules::FullRows(cells), rules::FullColumns(cells));
            for (rules::Slot& slot : s.position.tray) slot = {rng.Range(0, Catalog().size()), 0};
            out.push_back(s);
        }
        return out;
    }();
    return positions;
}

// Sorts its own copy, so the caller's times stay in position order. The list must not be empty.
// The index is rounded down: for 10,000 values, 0.99 gives index 9899 and 0.5 gives 4999, the
// lower of the two middle ones.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

void SolveAll(benchmark::State& state, const std::vector<rules::GameState>& positions,
              const std::string& figure) {
    rules::Solver solver(Catalog());
    std::vector<double> ms(positions.size());
    int64_t nodes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i) {
            // Starts far above any real time, so the first attempt replaces it.
            double fastest = 1e9;
            for (int attempt = 0; attempt < 3; ++attempt) {
                const auto start = std::chrono::steady_clock::now();
                const rules::SolverLine line = solver.Solve(positions[i]);
                const auto end = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(line.count);
                fastest = std::min(fastest,
                                   std::chrono::duration<double, std::milli>(end - start).count());
            }
            ms[i] = fastest;
            // Added once per position, after the third attempt, which is why the division below
            // counts positions and not attempts.
            nodes += solver.stats().nodes;
        }
    }
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["nodes/answer"] =
        static_cast<double>(nodes) / static_cast<double>(state.iterations() * positions.size());
    bench::Figure("solver_ms.worst." + figure, state.counters["worst_ms"]);
    bench::Figure("solver_ms.median." + figure, state.counters["median_ms"]);
}

void BM_SolverTenThousandPositions(benchmark::State& state) {
    SolveAll(state, Positions(), "real");
}
// One pass is enough, since the spread comes from the time kept for each position and not from
// repeated iterations.
BENCHMARK(BM_SolverTenThousandPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Only the answers to a full tray of three, the usual question of a classic game.
void BM_SolverFullTrays(benchmark::State& state) {
    std::vector<rules::GameState> full;
    for (const rules::GameState& s : Positions()) {
        if (std::none_of(s.position.tray.begin(), s.position.tray.end(),
                         [](const rules::Slot& slot) { return slot.empty(); }))
            full.push_back(s);
    }
    SolveAll(state, full, "full_tray");
    // Tells how many positions the times above rest on.
    state.counters["trays"] = static_cast<double>(full.size());
}
BENCHMARK(BM_SolverFullTrays)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolverMadeUpPositions(benchmark::State& state) {
    SolveAll(state, MadeUpPositions(), "made_up");
}
BENCHMARK(BM_SolverMadeUpPositions)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GreedyChoiceReference(benchmark::State& state) {
    const auto& positions = Positions();
    rules::GreedyPlayer greedy(1);
    for (auto _ : state) {
        for (const rules::GameState& s : positions) {
            // The game is built inside the timed loop, so its construction is part of the cost per
            // answer.
            const rules::Game game(Catalog(), s);
            benchmark::DoNotOptimize(greedy.Choose(game));
        }
    }
    // The rate is answers in millions per second, and inverting it gives microseconds per answer.
    // For 10,000 positions the value is 0.01; a pass of 0.05 s gives 0.05 / 0.01 = 5.
    state.counters["per_answer_us"] = benchmark::Counter(
        static_cast<double>(positions.size()) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GreedyChoiceReference)->Unit(benchmark::kMillisecond);

// The plain search: the same ranking, found by visiting every line.
class PlainSearch {
  public:
    PlainSearch() : openness_(Catalog()) {}
    int Best(const rules::GameState& s) {
        std::vector<const rules::AnchorMask*> pieces;
        for (const rules::Slot& slot : s.position.tray) {
            if (!slot.empty()) pieces.push_back(&Mask(slot.piece, slot.rotation));
        }
        best_ = -1;
        Walk(s.position.cells, pieces, 0, 0);
        return best_;
    }

  private:
    const rules::AnchorMask& Mask(int piece, int rotation) {
        // All masks are made on the first call. Best keeps pointers into this vector, so it must
        // not grow afterwards.
        if (masks_.empty()) {
            for (int p = 0; p < Catalog().size(); ++p)
                for (int r = 0; r < 4; ++r) masks_.emplace_back(Catalog().ShapeOf(p, r));
        }
        // Four rotations per piece in a row: piece 7 with rotation 5 wraps to 1 and gives index
        // 29.
        return masks_[static_cast<size_t>(piece * 4 + (rotation & 3))];
    }
    // Tries each remaining piece at each anchor that fits, clears the full lines and recurses with
    // the rest. Every call shares the one list of pieces and must hand it back unchanged.
    void Walk(rules::Bits board, std::vector<const rules::AnchorMask*>& left, int placed,
              int cleared) {
        bool any = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const rules::AnchorMask* piece = left[i];
            rules::ForEachCell(piece->Fits(board), [&](int anchor) {
                any = true;
                const rules::Bits after = board | piece->CellsAt(anchor);
                const rules::Bits lines =
                    rules::LineCells(rules::FullRows(after), rules::FullColumns(after));
                // The piece is taken out for the deeper calls and put back at the same index, so
                // the loop over i still meets every piece once.
                left.erase(left.begin() + static_cast<long>(i));
                Walk(after & ~lines, left, placed + 1, cleared + rules::Count(lines));
                left.insert(left.begin() + static_cast<long>(i), piece);
            });
        }
        // Only a line that can go no further is scored, either because no piece is left or because
        // none fits.
        if (any) return;
        // The weights rank an emptied tray first, then pieces placed, then cells cleared, then
        // openness. Three pieces and 10 cleared cells give 2^30 + 3 * 2^24 + 40,960 + 1000 plus
        // the openness. The order holds only while 1000 plus the openness stays within 0 to 4095,
        // below the weight of one cleared cell.
        const int alive = left.empty() ? 1 << 30 : 0;
        best_ = std::max(best_, alive + placed * (1 << 24) + cleared * (1 << 12) + 1000 +
                                    openness_.Measure(board).value);
    }
    rules::BoardOpenness openness_;
    std::vector<rules::AnchorMask> masks_;
    int best_ = -1;
};

void BM_PlainSearchReference(benchmark::State& state) {
    const auto& positions = Positions();
    PlainSearch plain;
    std::vector<double> ms(kPlainPositions);
    for (auto _ : state) {
        for (size_t i = 0; i < kPlainPositions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // One attempt each, unlike the three of SolveAll, on the earliest of the picked
            // positions.
            benchmark::DoNotOptimize(plain.Best(positions[i]));
            ms[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["median_ms"] = Percentile(ms, 0.5);
    bench::Figure("solver_ms.worst.plain", state.counters["worst_ms"]);
    bench::Figure("solver_ms.median.plain", state.counters["median_ms"]);
}
BENCHMARK(BM_PlainSearchReference)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

LATTIX_BENCH_MAIN();
