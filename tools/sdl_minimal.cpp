// The least an SDL2 program does to show one frame: a 540 x 960 window, a clear, a present. The
// reference the start-up and memory benchmarks (bench/bench_sdl_startup) compare the game with.
// Prints the wall-clock time (seconds since the epoch) right after the first present, so the
// caller can time start to first frame; with --seconds it then goes on presenting frames (at most
// 120 a second, as the game does) for that long, for a fair peak memory.
//   sdl_minimal [--software] [--seconds S]
// --software sets the hints the game sets for its software renderer, so that no GL is loaded.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    bool software = false;
    bool picture = false;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) software = true;
        if (std::strcmp(argv[i], "--picture") == 0) picture = true;
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("sdl_minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = nullptr;
    if (picture) {
        static Uint32 pixels[64 * 64];
        for (Uint32& p : pixels) p = 0xc0f0a040;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    64, 64);
        if (!texture || SDL_UpdateTexture(texture, nullptr, pixels, 64 * 4) != 0) {
            std::fprintf(stderr, "picture: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    const Uint64 start = SDL_GetTicks64();
    for (bool first = true;; first = false) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        if (texture) {
            const SDL_Rect at{238, 448, 64, 64};
            SDL_RenderCopy(renderer, texture, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
        if (first) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("presented %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
            std::fflush(stdout);
        }
        if (double(SDL_GetTicks64() - start) / 1000.0 >= seconds) break;
        SDL_Delay(8);
    }
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
