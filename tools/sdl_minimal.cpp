// The least an SDL2 program does to show one frame: a 540 x 960 window, a clear, a present. The
// baseline tools/bench_startup.sh compares the game's start-up with. Prints the wall-clock time
// (seconds since the epoch) right after the present, so the caller can time start to first frame.
//   sdl_minimal [--software]
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::strcmp(argv[1], "--software") == 0;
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
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("presented %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
