/*
 * Feeds SDL's events to a World and runs its frame loop. Each round of Run drains the events,
 * gives the world the real time since the last frame, calls the hook, presents, and sleeps off
 * what is left of the frame. Window events set the focus and minimised flags, which UpdatePause
 * folds into one pause state. Closing only sets a flag, which ends the loop at the next check of
 * PumpEvents.
 */
#include "platform/backend/sdl/SdlApp.h"

#include <SDL.h>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/World.h"
#include "platform/services/Application.h"
#include "platform/services/DeviceInfo.h"

namespace platform {
namespace {
// The longest a minimised loop sleeps without an event, so a quit request is still noticed about
// ten times a second.
constexpr int kMinimisedWaitMs = 100;
}  // namespace

SdlApp::SdlApp(SdlWindow& window) : window_(window) {}

void SdlApp::SetTextInputActive(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Has to run again whenever the window's size, display or full-screen state changes: the input
// gets its point and pixel sizes here too.
void SdlApp::PublishScreen(World& world) {
    window_.RefreshSize();
    world.MakeCurrent();
    Screen::SetSize(window_.pixelWidth(), window_.pixelHeight());
    Screen::SetDpi(window_.dpi());
    Screen::SetFullScreen(window_.fullscreen());
    input_.SetGeometry(window_.pointWidth(), window_.pointHeight(), window_.pixelWidth(),
                       window_.pixelHeight());
    ScreenInfo info;
    SDL_DisplayMode mode{};
    const int display = window_.window() ? SDL_GetWindowDisplayIndex(window_.window()) : 0;
    // The device's size is that of the whole desktop display; the window's size stands in when the
    // mode cannot be read. A negative index, SDL's sign of failure, becomes display 0.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
        info.width = mode.w;
        info.height = mode.h;
    } else {
        info.width = window_.pixelWidth();
        info.height = window_.pixelHeight();
    }
    info.dpi = window_.dpi();
    info.safeArea = Rect{0, 0, float(info.width), float(info.height)};
    DeviceInfo::SetScreen(info);
}

bool SdlApp::PumpEvents(World& world) {
    world.MakeCurrent();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(world, event);
    return !closed_;
}

bool SdlApp::HandleEvent(World& world, const SDL_Event& event) {
    world.MakeCurrent();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            return true;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(world, event);
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            UpdatePause(world);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            UpdatePause(world);
            return true;
        case SDL_KEYDOWN:
            // A held key repeats and would flip the window back and forth, so only the first press
            // counts. The key still goes on to the input.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                window_.ToggleFullscreen();
                PublishScreen(world);
            }
            return input_.Handle(event);
        default:
            return input_.Handle(event);
    }
}

void SdlApp::HandleWindowEvent(World& world, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            PublishScreen(world);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // The release of a held button may go unseen once the focus is gone, so the pointer is
            // let go now.
            input_.ReleasePointer();
            UpdatePause(world);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            UpdatePause(world);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            UpdatePause(world);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            UpdatePause(world);
            break;
        default:
            break;
    }
}

void SdlApp::UpdatePause(World& world) {
    const bool paused = !focused_ || minimised_;
    // Losing the focus and minimising often come together: the world hears of the first only, and
    // hears again when both are over.
    if (paused == pausedSent_) return;
    pausedSent_ = paused;
    world.PauseApplication(paused);
}

void SdlApp::Pace(uint64_t frameStart) const {
    if (maxFps_ <= 0) return;
    const double frequency = double(SDL_GetPerformanceFrequency());
    // Counted from before the world's frame, so it includes the present: a display that paces
    // presents leaves little or nothing to sleep.
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double left = 1.0 / maxFps_ - spent;
    // At 120 frames a second a frame has 8.33 ms; after 3 ms of work 5.33 are left, and the delay
    // is 5 whole ms.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void SdlApp::Run(World& world, const FrameHook& afterFrame,
                 const std::function<void()>& presented) {
    closed_ = false;
    PublishScreen(world);
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (PumpEvents(world) && !Application::IsQuitRequested()) {
        if (minimised_) {
            // Nothing is seen, so nothing is drawn; the next frame gets the time that passed.
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
            continue;
        }
        const uint64_t start = SDL_GetPerformanceCounter();
        world.Frame(double(start - last) / frequency);
        // The next frame is timed from this one's start, so drawing, presenting and sleeping all
        // count as time passed.
        last = start;
        const bool more = afterFrame ? afterFrame() : true;
        window_.Present();
        if (presented) presented();
        if (!more || Application::IsQuitRequested()) break;
        Pace(start);
    }
    world.SendApplicationQuit();
}

}  // namespace platform
