// Main-thread cost of preference writes at the game's rate (the timed mode stores its setting
// on every fixed step, 50 a second) and the cost of an atomic replace of a small file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

#include "support/BenchFolder.h"
#include "support/Figures.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::BenchFolder;

double Percentile(std::vector<double> sorted, double fraction) {
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// Times `step` range(0) times at range(1) a second (0: back to back) and reports percentiles;
// the worst time at the game's rate goes to bench/run.sh's table as `figure`.
template <class Step>
void TimeSteps(benchmark::State& state, const std::string& figure, Step step) {
    const int writes = static_cast<int>(state.range(0));
    const auto frame = state.range(1) > 0 ? std::chrono::nanoseconds(1'000'000'000 / state.range(1))
                                          : std::chrono::nanoseconds(0);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(writes));
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (int i = 0; i < writes; ++i) {
            const auto start = Clock::now();
            step(i);
            const auto end = Clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (frame.count() > 0) std::this_thread::sleep_until(begin + frame * (i + 1));
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p999_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = micros.back();
    state.counters["writes"] = static_cast<double>(micros.size());
    if (state.range(1) == 50) bench::Figure(figure, micros.back());
}

// range(0): writes; range(1): frames per second, 0 for back to back.
void BM_PreferenceWrite(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    BenchFolder folder;
    platform::Preferences prefs;
    prefs.Open(folder.path() / "prefs.sqlite");
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        texts.push_back("{\"tutorialClassic\":false,\"fillTimer\":0." + std::to_string(i) + "}");
    }
    TimeSteps(state, "write_max_us.lattix", [&](int i) {
        prefs.SetString("game_settings", texts[static_cast<size_t>(i) % texts.size()]);
        prefs.EndFrame();
    });
    prefs.Flush();
}

// The reference: the same loop with nothing in it, so the machine's own hiccups show.
void BM_ReferenceEmptyStep(benchmark::State& state) {
    TimeSteps(state, "write_max_us.reference", [](int i) { benchmark::DoNotOptimize(i); });
}
BENCHMARK(BM_ReferenceEmptyStep)
    ->ArgNames({"writes", "per_second"})
    ->Args({1500, 50})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PreferenceWrite)
    ->ArgNames({"writes", "per_second"})
    ->Args({1500, 50})
    ->Args({10000, 50})
    ->Args({10000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AtomicWrite4KiB(benchmark::State& state) {
    BenchFolder folder;
    const auto path = folder.path() / "save.json";
    const std::string content(4096, 'x');
    for (auto _ : state) {
        if (!platform::AtomicFile::Write(path, content)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_AtomicWrite4KiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

LATTIX_BENCH_MAIN();
