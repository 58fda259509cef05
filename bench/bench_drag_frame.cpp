// One frame of the whole classic scene while a piece is held over the board: the preview is
// rebuilt every frame (and, on the filled board, three full rows light up under it). A frame at
// 60 per second on a phone has about 16.7 ms; the game's share of it should stay under 1%.
// The reference, in the same run: the engine's frame of 1,000 objects that each update.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "common/framework/ComponentBase.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "support/BenchDrag.h"
#include "support/BenchGame.h"
#include "support/Figures.h"

using namespace platform;

namespace {

using bench::BenchDrag;
using bench::BenchGame;

// Runs `frame` for the benchmark's iterations and records microseconds a frame as `figure`.
template <class Frame>
void TimeFrames(benchmark::State& state, const std::string& figure, Frame frame) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    bench::Figure(figure, spent.count() / double(std::max<int64_t>(1, state.iterations())));
}

// Moves its object back and forth, so each frame also dirties a transform.
struct Drifter : Quillon::Common::ComponentBase {
    void Update() override {
        step = -step;
        transform().Translate({step, 0, 0});
    }
    float step = 0.01f;
};

void BM_ReferenceFrameOf1000UpdatingObjects(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    HeadlessDriver driver(world);
    // A shallow tree like the scene's: groups of ten under a few parents.
    GameObject* group = nullptr;
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 0) group = world.CreateGameObject("group" + std::to_string(i / 10));
        world.CreateGameObject("object" + std::to_string(i), &group->transform())
            ->AddComponent<Drifter>();
    }
    driver.Frame();  // the first frame runs every Start
    TimeFrames(state, "frame_us.reference", [&] { driver.Frame(); });
}
BENCHMARK(BM_ReferenceFrameOf1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
    BenchGame game;
    BenchDrag drag(game, state.range(0) != 0);
    if (!drag.PickUp()) state.SkipWithError("the piece was not picked up");
    TimeFrames(state, state.range(0) ? "frame_us.drag_filled" : "frame_us.drag", [&] {
        drag.Wobble();
        game.world().Frame(1.0 / 60.0);
    });
    Piece& piece = drag.piece();
    int lit = 0;
    for (auto& cell : game.scene().board->GetBlocks()) lit += cell->HighLight() ? 1 : 0;
    state.counters["litCells"] = lit;
    state.counters["previewCells"] = static_cast<double>(piece.blocksOnBoard.size());
    state.counters["canPlace"] = piece.CanPlacePiece();
}

// The same scene with no piece held: what the drag adds is the difference.
void BM_IdleFrame(benchmark::State& state) {
    BenchGame game;
    game.Set({}, {10, 7, 15});
    TimeFrames(state, "frame_us.idle", [&] { game.world().Frame(1.0 / 60.0); });
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_DragFrame)->ArgName("filledBoard")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

LATTIX_BENCH_MAIN();
