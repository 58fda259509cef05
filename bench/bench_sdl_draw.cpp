// Frames per second of the SDL backend drawing a busy screen at 540 x 960: 150 world sprites
// (turning, tinted, three textures) and 20 texts, a few of them changing every frame. Each
// iteration is one whole frame: events, the world's frame, drawing and the present. Runs on the
// machine's renderer and on the software one; with no display it uses SDL's offscreen driver
// (software only).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Log.h"

namespace {

using namespace platform;

// One benchmark drives everything: BM_SdlDrawFrame opens the backend, BuildScene fills a world
// with sprites and texts, and each backend.Step then runs the components and draws the result. The
// Spinner and Counter components keep the scene moving, so no two frames are alike. The backend
// has to be open before the first Step, and a failed opening skips the run before a scene is
// built.
constexpr int kSprites = 150;
constexpr int kTexts = 20;
constexpr int kChangingTexts = 4;

// Each pixel is judged by its centre, hence the 0.5. With size 64 the radius is 32: the corner
// pixel lies 31.5 off on both axes, 1984.5 against 1024, and stays transparent.
std::shared_ptr<Texture> Disc(int size, uint8_t shade) {
    Image image(size, size);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            uint8_t* p = image.Pixel(x, y);
            p[0] = p[1] = p[2] = shade;
            p[3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    }
    return std::make_shared<Texture>("disc", std::move(image));
}

struct Spinner : Component {
    float speed = 90;
    // The step is fixed per update, not scaled by elapsed time, so a speed of 90 turns 1.44 each
    // frame however fast the renderer is.
    void Update() override { transform().Rotate({0, 0, speed * 0.016f}); }
};

struct Counter : Component {
    UI::Text* text = nullptr;
    int value = 0;
    // The text pointer is used unchecked, so it must be set before the first update. The number
    // grows each time, so the string is new every frame.
    void Update() override { text->SetText("Score " + std::to_string(value++)); }
};

void BuildScene(World& world) {
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetOrthographicSize(9.6f);
    const std::shared_ptr<Texture> textures[] = {Disc(64, 255), Disc(96, 200), Disc(48, 160)};
    // A fixed seed gives each run the same places, tints and speeds; adding or reordering Random
    // calls below changes the scene and its figures.
    Random::InitState(7);
    for (int i = 0; i < kSprites; ++i) {
        GameObject* go = world.CreateGameObject("sprite" + std::to_string(i));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(textures[i % 3], {0.5f, 0.5f}, 100.f));
        sr->SetColor(
            {Random::Range(0.3f, 1.f), Random::Range(0.3f, 1.f), Random::Range(0.3f, 1.f)});
        // Three textures against five orders make 15 pairs of ten sprites each, so every order
        // mixes all textures.
        sr->SetSortingOrder(i % 5);
        go->transform().SetPosition({Random::Range(-5.f, 5.f), Random::Range(-9.f, 9.f), 0});
        go->AddComponent<Spinner>()->speed = Random::Range(-180.f, 180.f);
    }
    GameObject* canvas = world.CreateUIObject("Canvas");
    canvas->AddComponent<UI::Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        GameObject* go = world.CreateUIObject("text" + std::to_string(i), &canvas->transform());
        Transform& t = go->transform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        // Rows are 46 apart and 40 high, so they never overlap; the last spans 894 to 934.
        t.SetAnchoredPosition({20, 20 + 46.f * i});
        t.SetSizeDelta({500, 40});
        auto* text = go->AddComponent<UI::Text>();
        text->SetText("Line " + std::to_string(i) + ": the quick brown fox");
        text->SetFontSize(20 + i % 3 * 4);
        text->SetAlignment(i % 2 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
        if (i < kChangingTexts) go->AddComponent<Counter>()->text = text;
    }
}

void BM_SdlDrawFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const bool software = state.range(0) != 0;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (!software) {
            state.SkipWithError("no display for the machine's renderer");
            return;
        }
        // The final 0 keeps a driver the caller has already chosen. It must come before Open.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    SdlOptions options;
    options.width = 540;
    options.height = 960;
    options.softwareRenderer = software;
    options.vsync = false;
    options.maxFramesPerSecond = 0;
    options.audio = false;
    SdlBackend backend;
    if (!backend.Open(options)) {
        state.SkipWithError("no window");
        return;
    }
    World world;
    BuildScene(world);
    // Ten untimed frames keep one-off work out of the measured loop.
    for (int i = 0; i < 10; ++i) backend.Step(world, 1.0 / 60.0);  // uploads and first texts
    for (auto _ : state) backend.Step(world, 1.0 / 60.0);
    // Iterations over wall time, because of UseRealTime: 600 frames in 2 s give 300.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = backend.renderer().lastDrawCalls();
    state.SetLabel(software ? "software" : "default renderer");
}
BENCHMARK(BM_SdlDrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
