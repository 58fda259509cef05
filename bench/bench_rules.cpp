// The rules core alone: a greedy player's whole games (placements per second) and the fit test of
// a full tray, beside the same fit test done the plain way (a grid of booleans, cell by cell).
#include <benchmark/benchmark.h>

#include <array>

#include "game/rules/Game.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/Simulation.h"

namespace {

const rules::PieceCatalog& Catalog() {
    static const rules::PieceCatalog catalog = [] {
        std::vector<std::string> problems;
        return rules::PieceCatalog::FromFile(std::string(LATTIX_SOURCE_ASSETS) + "/content/pieces.json", problems);
    }();
    return catalog;
}

// Half the board taken as a chequer and a tray of big pieces that fit nowhere but are searched
// for everywhere: the fit test's worst case.
rules::GameState HalfFull() {
    rules::GameState s = rules::Game::NewGame(Catalog(), GameMode::CLASSIC, rules::Rng(1), 0, false);
    for (int i = 0; i < 100; ++i) {
        if ((rules::RowOf(i) + rules::ColumnOf(i)) % 2) s.position.cells |= rules::CellBit(i);
    }
    s.position.tray = {rules::Slot{7, 0}, rules::Slot{10, 0}, rules::Slot{15, 0}};  // line5, square3, corner5
    return s;
}

void BM_GreedyGames(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    int64_t placements = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        rules::GreedyPlayer player(seed);
        const rules::GameResult r = rules::PlayOneGame(
            Catalog(), mode, seed++, [&player](const rules::Game& g) { return player.Choose(g); }, 0);
        placements += r.placements;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["placements/s"] = benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GreedyGames)->ArgName("mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AnyFitOfAFullTray(benchmark::State& state) {
    const rules::Game game(Catalog(), HalfFull());
    for (auto _ : state) benchmark::DoNotOptimize(game.AnyFit());
    state.counters["fits"] = game.AnyFit();
}
BENCHMARK(BM_AnyFitOfAFullTray)->Unit(benchmark::kNanosecond);

// The reference: every anchor cell, every block, a lookup in a grid of booleans.
void BM_AnyFitCellByCellReference(benchmark::State& state) {
    const rules::GameState s = HalfFull();
    std::array<std::array<bool, 10>, 10> grid{};
    for (int i = 0; i < 100; ++i) grid[static_cast<size_t>(i / 10)][static_cast<size_t>(i % 10)] = rules::Has(s.position.cells, i);
    auto fits = [&](const rules::Shape& shape) {
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                bool ok = true;
                for (int b = 0; b < shape.blocks() && ok; ++b) {
                    const int r = row + shape.block(b).row, c = col + shape.block(b).col;
                    ok = r >= 0 && r < 10 && c >= 0 && c < 10 && !grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
                }
                if (ok) return true;
            }
        }
        return false;
    };
    for (auto _ : state) {
        bool any = false;
        for (const rules::Slot& slot : s.position.tray) any = any || fits(Catalog().ShapeOf(slot.piece, slot.rotation));
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_AnyFitCellByCellReference)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
