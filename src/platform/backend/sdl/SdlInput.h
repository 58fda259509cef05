#pragma once
// Turns SDL's input events into the engine's input queue: the left mouse button or the first
// finger as the one pointer, in drawable pixels with y upwards from the bottom edge, each event
// saying which of the two it came from; keys, typed text and the wheel.
#include <cstdint>

#include "platform/engine/Input.h"

union SDL_Event;

namespace platform {

class SdlInput {
  public:
    // Window size in points (what SDL's mouse reports) and in drawable pixels.
    void SetGeometry(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

    // Queues what the event means into the bound Input; false when it is not an input event.
    bool Handle(const SDL_Event& event);
    // Ends a press the window will not see released (focus went elsewhere mid-drag).
    void ReleasePointer();

    bool pointerHeld() const { return source_ != Source::None; }
    Vector2 MouseToScreen(float x, float y) const;
    Vector2 FingerToScreen(float x, float y) const;
    // KeyCode::None for keys the engine does not know.
    static KeyCode MapKey(int32_t sdlKey);

  private:
    enum class Source { None, Mouse, Finger };
    PointerType Type() const;
    void QueueMove(Vector2 position, PointerType type);
    bool HandleKey(const SDL_Event& event);

    float scaleX_ = 1, scaleY_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    Source source_ = Source::None;
    int64_t finger_ = 0;
    Vector2 last_;
};

}  // namespace platform
