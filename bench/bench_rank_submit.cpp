// The cost of verifying one submitted game ("/submit"), on one core: a classic game of 191
// placements played by the simple player of the tests, and a long one kept going with the hammer
// up to the log size the server takes. Reading the log alone (its JSON lines) is the reference
// beside each, so the replay's own share shows.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "game/rules/ActionLog.h"
#include "rank/GameVerifier.h"
#include "server/support/PlayedGame.h"

namespace {

using lattix_test::PlayClassic;
using lattix_test::PlayedGame;

const PlayedGame& GameOf191() {
    static const PlayedGame game = lattix_test::PlayLongerClassic();
    return game;
}

// A game the hammer keeps going until its log is near the largest the server takes.
const PlayedGame& LongGame() {
    static const PlayedGame game = [] {
        int placements = 12'000;
        for (;;) {
            PlayedGame played = PlayClassic(7, true, placements);
            if (played.Text().size() <= rank_service::GameVerifier::kMaxLogBytes) return played;
            placements -= 500;
        }
    }();
    return game;
}

void Verify(benchmark::State& state, const PlayedGame& game) {
    const rank_service::GameVerifier verifier(lattix_test::Pieces());
    const std::string log = game.Text();
    for (auto _ : state) {
        const rank_service::Verdict verdict = verifier.Verify(log);
        if (!verdict.ok) state.SkipWithError(verdict.why.c_str());
        benchmark::DoNotOptimize(verdict);
    }
    state.counters["placements"] = game.placements;
    state.counters["actions"] = static_cast<double>(game.log.actions.size());
    state.counters["log_KiB"] = static_cast<double>(log.size()) / 1024;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}

void ReadOnly(benchmark::State& state, const PlayedGame& game) {
    const std::string log = game.Text();
    for (auto _ : state) {
        std::istringstream in(log);
        std::string why;
        benchmark::DoNotOptimize(rules::ActionLog::Read(in, lattix_test::Pieces(), why));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}

void BM_ReadLog_191Placements(benchmark::State& state) {
    ReadOnly(state, GameOf191());
}
void BM_Verify_191Placements(benchmark::State& state) {
    Verify(state, GameOf191());
}
void BM_ReadLog_Long(benchmark::State& state) {
    ReadOnly(state, LongGame());
}
void BM_Verify_Long(benchmark::State& state) {
    Verify(state, LongGame());
}

BENCHMARK(BM_ReadLog_191Placements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Verify_191Placements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLog_Long)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verify_Long)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
