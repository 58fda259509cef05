// Scheduling and firing of 10,000 one-shot timer tasks: on one component (the play controller's
// pattern) and spread over 100 components.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "common/presentation/Timer.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/services/Log.h"

namespace {

struct Host : Quillon::Common::ComponentBase {};

// range(0): tasks; range(1): components they are spread over; range(2): frames over which their
// delays are spread (1 = all fire in the same frame).
void BM_TimerTasksFiring(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    const int tasks = static_cast<int>(state.range(0));
    const int hosts = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    constexpr double kFrame = 1.0 / 60.0;
    int fired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<platform::World>();
        platform::HeadlessDriver driver(*world, kFrame);
        std::vector<Host*> owners;
        for (int i = 0; i < hosts; ++i) {
            owners.push_back(world->CreateGameObject("host")->AddComponent<Host>());
        }
        driver.Frame();
        fired = 0;
        state.ResumeTiming();

        for (int i = 0; i < tasks; ++i) {
            const float delay = static_cast<float>(kFrame * (0.5 + i % frames));
            Quillon::Common::Timer::Schedule(*owners[static_cast<size_t>(i % hosts)], delay,
                                             [&fired] { ++fired; });
        }
        driver.RunFrames(frames + 1);

        state.PauseTiming();
        if (fired != tasks) state.SkipWithError("not every task fired");
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_TimerTasksFiring)
    ->Args({10000, 1, 1})
    ->Args({10000, 1, 60})
    ->Args({10000, 100, 60})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
