#pragma once
// One pointer (mouse or finger) as touch phases, key presses (the back key among them), typed text
// and the scroll wheel. Backends and automation queue raw events; at the start of each frame the
// loop turns them into this frame's state. A press and its release never fall into one frame, so
// every tap is seen as a touch that began and, at least one frame later, ended.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What points: a finger on the screen, which hides what it touches, or a mouse, which does not.
enum class PointerType { Touch, Mouse };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, y upwards from the bottom
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Stationary;
    PointerType type = PointerType::Touch;  // of the press that began it
};

// Digit1-3, R, H, U, D and Shift serve keyboard play (tray slots, boosters, Tab backwards).
enum class KeyCode {
    None, Escape, Return, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, F11, Space,
    Digit1, Digit2, Digit3, R, H, U, D, S, Shift,
};

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll };
    Type type;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
    float scroll = 0;
    PointerType pointer = PointerType::Touch;  // pointer events
};

struct InputState {
    std::deque<InputEvent> queue;
    bool pointerDown = false;
    bool hasTouch = false;
    Touch touch;
    Vector2 pointerPosition;
    std::vector<KeyCode> keysDown;      // went down this frame
    std::vector<KeyCode> keysHeld;
    std::string text;                   // typed this frame
    float scroll = 0;
    bool multiTouchEnabled = true;
    // Sees each event as a frame takes it from the queue (replay recording); empty by default.
    std::function<void(const InputEvent&)> onConsume;

    void BeginFrame();
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    // Takes this frame's press of `key` for the caller: later GetKeyDown calls in the frame answer
    // false. True when there was one.
    static bool TakeKeyDown(KeyCode key);
    // Whether some key went down this frame that nobody has taken yet.
    static bool anyKeyDown();
    static bool GetKey(KeyCode key);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static float mouseScrollDelta();
    static const std::string& inputString();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Event injection, for backends and automation. Without a type the pointer is a finger.
    static void QueuePointerDown(Vector2 screenPosition, PointerType type = PointerType::Touch);
    static void QueuePointerMove(Vector2 screenPosition, PointerType type = PointerType::Touch);
    static void QueuePointerUp(Vector2 screenPosition, PointerType type = PointerType::Touch);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string text);
    static void QueueScroll(float delta);

    static void Bind(InputState* state);
    static InputState* state();
};

}  // namespace platform
