// The engine's cost of one frame of a scene the size of the game's: 1,000 objects, each with a
// component that updates every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/framework/ComponentBase.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/services/Log.h"

namespace {

// Moves its object back and forth, so each frame also dirties a transform.
struct Drifter : Quillon::Common::ComponentBase {
    void Update() override {
        step = -step;
        transform().Translate({step, 0, 0});
    }
    float step = 0.01f;
};

void BM_FrameOfUpdatingObjects(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    const int count = static_cast<int>(state.range(0));
    platform::World world;
    platform::HeadlessDriver driver(world);
    // A shallow tree like the scene's: groups of ten under a few parents.
    platform::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) group = world.CreateGameObject("group" + std::to_string(i / 10));
        world.CreateGameObject("object" + std::to_string(i), &group->transform())
            ->AddComponent<Drifter>();
    }
    driver.Frame();  // the first frame runs every Start
    for (auto _ : state) driver.Frame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
