// Frames per second of the windowed game at 540 x 960 while a piece is dragged over the board,
// uncapped (no vsync, no frame cap): each iteration is a whole frame (events, the world's frame,
// drawing, the present). The reference, in the same run, window size and renderer: a bare clear
// and present. Argument 1 is the software renderer, 0 the machine's default one (skipped without
// a display; with none the software renderer runs on SDL's offscreen driver).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL.h>

#include <chrono>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "support/BenchDrag.h"
#include "support/BenchGame.h"
#include "support/Figures.h"

using namespace platform;

namespace {

using bench::BenchDrag;
using bench::BenchGame;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool Open(SdlBackend& backend, benchmark::State& state) {
    const bool software = state.range(0) != 0;
    state.SetLabel(software ? "software" : "default renderer");
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) {
        if (!software) {
            state.SkipWithError("no display for the default renderer");
            return false;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    SdlOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.softwareRenderer = software;
    options.vsync = false;
    options.maxFramesPerSecond = 0;
    options.audio = false;
    if (backend.Open(options)) return true;
    state.SkipWithError("no window");
    return false;
}

// Frames per second of the loop that ran since `start`, as a counter and as `figure`.
void Fps(benchmark::State& state, std::chrono::steady_clock::time_point start,
         const std::string& figure) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const char* renderer = state.range(0) ? ".software" : ".default";
    bench::Figure(figure + renderer, double(state.iterations()) / spent.count());
}

void BM_ReferenceClearAndPresent(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    SdlBackend backend;
    if (!Open(backend, state)) return;
    SDL_Renderer* renderer = backend.window().renderer();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    Fps(state, start, "fps.reference");
}
BENCHMARK(BM_ReferenceClearAndPresent)
    ->ArgName("software")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DragFrame(benchmark::State& state) {
    BenchGame game(kWidth, kHeight);
    SdlBackend backend;
    if (!Open(backend, state)) return;
    BenchDrag drag(game, true);
    for (int i = 0; i < 5; ++i) backend.Step(game.world(), 1.0 / 60.0);  // uploads, first texts
    if (!drag.PickUp()) state.SkipWithError("the piece was not picked up");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        drag.Wobble();
        backend.Step(game.world(), 1.0 / 60.0);
    }
    Fps(state, start, "fps.drag");
}
BENCHMARK(BM_DragFrame)
    ->ArgName("software")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LATTIX_BENCH_MAIN();
