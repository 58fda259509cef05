#pragma once
// The windowed frame loop: SDL events into the engine, one World frame with the real time that
// passed, present, and a cap on the frame rate when the display does not pace presents.
#include <cstdint>
#include <functional>

#include "platform/backend/sdl/SdlInput.h"

union SDL_Event;

namespace platform {

class SdlWindow;
class World;

class SdlApp {
  public:
    explicit SdlApp(SdlWindow& window);

    // Per frame after the world's frame (which drew) and before the present; false ends the loop.
    using FrameHook = std::function<bool()>;
    // Runs until the window closes, the application asks to quit or the hook says stop; sends
    // the world its quit notice once, on the way out. `presented` runs after each present.
    void Run(World& world, const FrameHook& afterFrame,
             const std::function<void()>& presented = {});
    // Hands pending events to the world; false once the window was closed.
    bool PumpEvents(World& world);
    bool HandleEvent(World& world, const SDL_Event& event);

    // 0 for no cap. The default keeps a display without vsync from spinning.
    void SetMaxFramesPerSecond(int fps) { maxFps_ = fps; }
    // Text input (and a touch keyboard, where there is one) for a focused input field.
    void SetTextInputActive(bool active);

    // Tells the world the window's drawable size, dpi and full-screen state.
    void PublishScreen(World& world);
    bool paused() const { return pausedSent_; }
    SdlInput& input() { return input_; }

  private:
    void HandleWindowEvent(World& world, const SDL_Event& event);
    void UpdatePause(World& world);
    void Pace(uint64_t frameStart) const;

    SdlWindow& window_;
    SdlInput input_;
    int maxFps_ = 120;
    bool focused_ = true;
    bool minimised_ = false;
    bool pausedSent_ = false;
    bool closed_ = false;
};

}  // namespace platform
