/*
 * Opens a window with an SDL renderer, tracks its size in points and in pixels, and switches full
 * screen. Open sets the hints, starts the video subsystem, creates the window and then the
 * renderer, and reads the sizes last; when a step fails, what was acquired before it is released
 * and false is returned. Close releases in the opposite order and does nothing the second time.
 * The stored sizes change only in RefreshSize, so it has to run after a resize.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/services/Log.h"

namespace platform {
namespace {
constexpr float kBaseDpi = 96.f;
constexpr int kMinimumSize = 64;  // keeps a resized window from collapsing
}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const SdlWindowOptions& options) {
    if (window_) return true;
    // Hints come first: SDL reads the DPI awareness when video starts and the render driver when
    // the renderer is created.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (options.softwareRenderer) {
        // The window's own framebuffer too, so no GL is involved at all.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        // Hints outlive a window, so a software choice from an earlier Open has to be undone here.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("The video system cannot start: ") + SDL_GetError());
        return false;
    }
    int width = options.width, height = options.height;
    // One missing dimension replaces both: 800 by 0 becomes the default portrait size, not 800
    // wide. This needs the video subsystem running, since it asks for the driver and the display.
    if (width <= 0 || height <= 0) DefaultSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumSize, kMinimumSize);
    fullscreen_ = options.fullscreen;
    if (!CreateRenderer(options)) {
        // The window exists by now, so Close both destroys it and gives back the subsystem started
        // above.
        Close();
        return false;
    }
    RefreshSize();
    return true;
}

bool SdlWindow::CreateRenderer(const SdlWindowOptions& options) {
    const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (options.softwareRenderer) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, vsyncFlag);
        if (!renderer_) {
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                         SDL_GetError());
            // This second try leaves vsync out, so a request for it is dropped on this path.
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Set before vsync_, which compares the name. Both report what SDL actually gave, not what was
    // asked for.
    rendererName_ = info.name ? info.name : "unknown";
    // The software renderer claims vsync but cannot wait for the display.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && rendererName_ != "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlWindow::Close() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Tied to the window because Open keeps the subsystem only when a window was created; SDL
        // counts these starts, so each needs exactly one quit.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlWindow::DefaultSize(int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    // A portrait window taller than a laptop screen is shrunk to fit, keeping its shape; virtual
    // displays (tests, automation) keep the exact size.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        return;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The smallest ratio wins and 1 stops any enlarging. With 1366 by 728 usable, height limits
    // it: 728 * 0.95 / 960 is about 0.72, giving 389 by 691.
    const float fit = std::min({1.f, usable.w * 0.95f / width, usable.h * 0.95f / height});
    width = std::max(kMinimumSize, static_cast<int>(width * fit));
    height = std::max(kMinimumSize, static_cast<int>(height * fit));
}

void SdlWindow::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    // The renderer's output size is preferred, as that is what drawing covers; the window's pixel
    // size stands in without a renderer or when the query fails.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_) != 0) {
        SDL_GetWindowSizeInPixels(window_, &pixelWidth_, &pixelHeight_);
    }
    // At least 1 each, so that ratios of these sizes never divide by zero.
    pixelWidth_ = std::max(1, pixelWidth_);
    pixelHeight_ = std::max(1, pixelHeight_);
    pointWidth_ = std::max(1, pointWidth_);
    pointHeight_ = std::max(1, pointHeight_);
}

float SdlWindow::dpi() const {
    const float pixelScale = float(pixelWidth_) / float(std::max(1, pointWidth_));
    float diagonal = 0;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A reported value outside 20 to 2000 is treated as bogus. The fallback scales the base by
    // pixels per point: 1080 pixels over 540 points gives 192.
    if (SDL_GetDisplayDPI(std::max(0, display), &diagonal, nullptr, nullptr) == 0 &&
        diagonal > 20 && diagonal < 2000) {
        return diagonal;
    }
    return kBaseDpi * pixelScale;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen cannot be changed: ") + SDL_GetError());
        return;
    }
    // Recorded only on success, so after a failure a toggle asks for the same change again.
    fullscreen_ = fullscreen;
    RefreshSize();
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace platform
