#pragma once
// Drives a World without a window or a sound device: simulated, exact frame times (60 frames per
// game second by default), input injected by the caller.
#include <functional>

#include "platform/engine/World.h"

namespace platform {

class HeadlessDriver {
public:
    explicit HeadlessDriver(World& world, double frameSeconds = 1.0 / 60.0);

    World& world() { return world_; }
    double frameSeconds() const { return frameSeconds_; }
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }

    void Frame();
    void RunFrames(int count);
    // Runs whole frames until at least `seconds` of simulated real time have passed.
    void RunSeconds(double seconds);
    // Runs frames until the predicate holds, at most maxFrames; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 100000);

    // Pointer input in screen pixels, each followed by one frame so the engine sees it.
    void Tap(Vector2 screen);
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    void PressKey(KeyCode key);

private:
    World& world_;
    double frameSeconds_;
};

}  // namespace platform
