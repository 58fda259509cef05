/*
 * Steps a World by a fixed time per frame, with no clock involved. Runs and input all go through
 * Frame, and input is queued first so that the frame that follows handles it.
 */
#include "platform/backend/headless/HeadlessDriver.h"

namespace platform {

HeadlessDriver::HeadlessDriver(World& world, double frameSeconds)
    : world_(world), frameSeconds_(frameSeconds) {}

void HeadlessDriver::Frame() { world_.Frame(frameSeconds_); }

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void HeadlessDriver::RunSeconds(double seconds) {
    // Count frames rather than summing times, so that n seconds are always the same frames.
    const int frames = static_cast<int>(seconds / frameSeconds_ + 0.5);
    // At 1/60 s a frame, 0.5 s gives 30 frames; 0.001 s would round to none and still runs one.
    RunFrames(frames < 1 && seconds > 0 ? 1 : frames);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Frame();
    }
    // The last frame may have made it true; with maxFrames at 0 this is the only check.
    return predicate();
}

void HeadlessDriver::Tap(Vector2 screen) {
    Press(screen);
    Release(screen);
}

void HeadlessDriver::Press(Vector2 screen) {
    // The queue calls name no world, so this one is made current first.
    world_.MakeCurrent();
    Input::QueuePointerDown(screen);
    Frame();
}

void HeadlessDriver::Move(Vector2 screen) {
    world_.MakeCurrent();
    Input::QueuePointerMove(screen);
    Frame();
}

void HeadlessDriver::Release(Vector2 screen) {
    world_.MakeCurrent();
    Input::QueuePointerUp(screen);
    Frame();
}

void HeadlessDriver::PressKey(KeyCode key) {
    world_.MakeCurrent();
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
    Frame();
}

}  // namespace platform
