// Main-thread cost of preference writes at the game's rate (the timed mode stores its setting
// on every fixed step, 50 a second), beside the same frame loop with nothing in it, and the cost
// of an atomic replace of a small file.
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

namespace {

using Clock = std::chrono::steady_clock;

using bench::BenchFolder;

double Percentile(std::vector<double> sorted, double fraction) {
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// range(0): frames; range(1): frames per second, 0 for back to back. Times `work` once a frame
// on this thread, as the game's main thread would run it, and reports the spread.
template <class Work>
void TimeFrames(benchmark::State& state, Work work) {
    const int frames = static_cast<int>(state.range(0));
    const auto frame = state.range(1) > 0 ? std::chrono::nanoseconds(1'000'000'000 / state.range(1))
                                          : std::chrono::nanoseconds(0);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            work(i);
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
}

// The reference: the same loop with nothing in it, so what the clock and the scheduler cost
// on this machine shows beside the writes.
void BM_EmptyFrame(benchmark::State& state) {
    TimeFrames(state, [](int) { benchmark::ClobberMemory(); });
}

// One preference write and the end of its frame: what the game's main thread pays.
void BM_PreferenceWrite(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    BenchFolder folder;
    platform::Preferences prefs;
    prefs.Open(folder.path() / "prefs.sqlite");
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        texts.push_back("{\"tutorialClassic\":false,\"fillTimer\":0." + std::to_string(i) + "}");
    }
    TimeFrames(state, [&](int i) {
        prefs.SetString("game_settings", texts[static_cast<size_t>(i) % texts.size()]);
        prefs.EndFrame();
    });
    prefs.Flush();
}

// The timed mode stores its setting on every fixed step: 50 a second.
void FrameArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"writes", "per_second"})
        ->Args({6000, 50})
        ->Args({10000, 0})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK(BM_EmptyFrame)->Apply(FrameArgs);
BENCHMARK(BM_PreferenceWrite)->Apply(FrameArgs);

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

BENCHMARK_MAIN();
