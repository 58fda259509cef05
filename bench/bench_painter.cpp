// Cost of drawing art at start-up: every picture of the game is painted in software once, at
// the size it is shown at, so this bounds the time to the first frame.
#include <benchmark/benchmark.h>

#include "game/scene/art/ArtFactory.h"
#include "platform/engine/Painter.h"

namespace {

void BM_BlockPicture128(benchmark::State& state) {
    // Built outside the loop, so only the painting is timed.
    const ArtFactory art;
    for (auto _ : state) {
        // Keeps the compiler from dropping a picture nobody reads.
        benchmark::DoNotOptimize(art.TemplateBlock(2, 128));
    }
}
BENCHMARK(BM_BlockPicture128)->Unit(benchmark::kMicrosecond);

// Four times the pixels of the 128 case (65,536 against 16,384), so the two together show how the
// cost grows with area.
void BM_BlockPicture256(benchmark::State& state) {
    const ArtFactory art;
    for (auto _ : state) {
        benchmark::DoNotOptimize(art.TemplateBlock(2, 256));
    }
}
BENCHMARK(BM_BlockPicture256)->Unit(benchmark::kMicrosecond);

// The budget case: a hundred pictures of 256 x 256, a mix of the costliest kinds.
void BM_HundredPictures256(benchmark::State& state) {
    const ArtFactory art;
    const auto icons = AllIconKinds();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Gives 25 pictures of each kind. Block ids run 0, 4, 8 up to 96, and icons are taken
            // at 1, 5, 9 up to 97, wrapped to the length of the list.
            switch (i % 4) {
                case 0:
                    benchmark::DoNotOptimize(art.TemplateBlock(i, 256));
                    break;
                case 1:
                    benchmark::DoNotOptimize(ArtFactory::IconWithShadow(
                        icons[static_cast<size_t>(i) % icons.size()], 256));
                    break;
                case 2:
                    benchmark::DoNotOptimize(art.RoundButton(ButtonStyle::Round, 256));
                    break;
                default:
                    benchmark::DoNotOptimize(art.EmptyCell(256));
                    break;
            }
        }
    }
}
// The reported time is for all hundred pictures: a reading of 500 ms means 5 ms for each on
// average.
BENCHMARK(BM_HundredPictures256)->Unit(benchmark::kMillisecond);

void BM_IconPicture96(benchmark::State& state) {
    for (auto _ : state) {
        // The icon without its shadow, unlike the icons in the hundred-picture and start-up cases.
        benchmark::DoNotOptimize(ArtFactory::Icon(IconKind::Settings, 96));
    }
}
BENCHMARK(BM_IconPicture96)->Unit(benchmark::kMicrosecond);

void BM_AllIcons96(benchmark::State& state) {
    for (auto _ : state) {
        for (IconKind kind : AllIconKinds()) benchmark::DoNotOptimize(ArtFactory::Icon(kind, 96));
    }
    // Counts icons rather than rounds, so the rate reads as icons a second and stays comparable
    // when kinds are added.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(AllIconKinds().size()));
}
BENCHMARK(BM_AllIcons96)->Unit(benchmark::kMillisecond);

// Roughly what a start-up draws: the board's pictures, every template's block, the icons, the
// buttons and surfaces of a 1080 x 1920 screen.
void BM_StartUpCatalogue(benchmark::State& state) {
    const ArtFactory art;
    // Side of a board cell in pixels, shared by the block and cell pictures below so that they
    // change together.
    const int cell = 96;
    for (auto _ : state) {
        for (int id = 0; id < Theme::TEMPLATE_COUNT; ++id) {
            benchmark::DoNotOptimize(art.TemplateBlock(id, cell));
        }
        benchmark::DoNotOptimize(art.GreyBlock(cell));
        benchmark::DoNotOptimize(art.LitBlock(art.theme().defaultBlock, cell));
        benchmark::DoNotOptimize(art.EmptyCell(cell));
        benchmark::DoNotOptimize(art.LineHighlight(cell));
        benchmark::DoNotOptimize(art.HintOverlay(cell));
        benchmark::DoNotOptimize(art.BombItem(cell));
        for (IconKind kind : AllIconKinds()) {
            benchmark::DoNotOptimize(ArtFactory::IconWithShadow(kind, 96));
        }
        // The Round style is left out here because it has its own call below, with a single size
        // instead of a width and height.
        for (ButtonStyle style : {ButtonStyle::Primary, ButtonStyle::Secondary, ButtonStyle::Accent,
                                  ButtonStyle::Disabled}) {
            benchmark::DoNotOptimize(art.Button(style, 256, 96));
        }
        benchmark::DoNotOptimize(art.RoundButton(ButtonStyle::Round, 128));
        // By far the largest picture: 2,073,600 pixels, as many as 225 cells of 96 x 96.
        benchmark::DoNotOptimize(art.Background(1080, 1920));
        benchmark::DoNotOptimize(art.BoardPanel(1000, 1000));
        benchmark::DoNotOptimize(art.PopupPanel(880, 1100));
        benchmark::DoNotOptimize(art.Ribbon(800, 180));
        benchmark::DoNotOptimize(art.NoticeStrip(1000, 160));
        benchmark::DoNotOptimize(art.ProgressTrack(700, 48));
        benchmark::DoNotOptimize(art.ProgressFill(700, 48));
        benchmark::DoNotOptimize(art.Badge(64));
        benchmark::DoNotOptimize(art.Particle(64));
        benchmark::DoNotOptimize(art.Sparkle(64));
        benchmark::DoNotOptimize(art.CountdownRing(256));
        benchmark::DoNotOptimize(art.CountdownTrack(256));
    }
}
BENCHMARK(BM_StartUpCatalogue)->Unit(benchmark::kMillisecond);

void BM_SoftShadow256(benchmark::State& state) {
    // One image serves all iterations and is not cleared, so shadows pile up on it. The shape and
    // blur stay the same, so each round has the same area to paint.
    platform::Image image(256, 256);
    platform::Painter painter(image);
    const auto shape = platform::Painter::Shape::RoundedRect({32, 32, 192, 192}, 24);
    for (auto _ : state) {
        painter.DropShadow(shape, {0, 8}, 8, platform::Color(0, 0, 0, 0.5f));
        // The painter returns nothing to hold on to, so this makes the compiler treat the pixels
        // written as used.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SoftShadow256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
