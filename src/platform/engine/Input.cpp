/*
 * Turns queued raw events into the input state of one frame and answers queries about it. The
 * Queue functions append to the bound InputState, BeginFrame consumes as much of the queue as one
 * frame may show, and the getters read the result without changing it, except TakeKeyDown.
 * BeginFrame has to run once per frame before the queries, since it also clears what belonged to
 * the previous frame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace platform {
namespace {
// Stands in while no state is bound, so the static functions can use bound without a null check.
InputState fallback;
InputState* bound = &fallback;

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

// A press, move and release queued together take two frames: the first shows Began, the second
// applies the move and shows Ended with its delta. The frame after that starts without a touch.
void InputState::BeginFrame() {
    keysDown.clear();
    text.clear();
    scroll = 0;
    // Last frame's end of a touch leaves no touch; a held one becomes stationary until it moves.
    if (hasTouch && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
        hasTouch = false;
    }
    if (hasTouch) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // One change of phase per frame: a press or a release ends this frame's share of the queue.
    while (!queue.empty()) {
        // A copy, because take() pops the queue and the event is still read afterwards.
        const InputEvent e = queue.front();
        const bool beganThisFrame = hasTouch && touch.phase == TouchPhase::Began;
        auto take = [this, &e] {
            queue.pop_front();
            if (onConsume) onConsume(e);
        };
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (hasTouch) return;  // the press waits for the release that comes first
                take();
                hasTouch = true;
                pointerDown = true;
                touch = Touch{0, e.position, {}, TouchPhase::Began, e.pointer};
                pointerPosition = e.position;
                return;
            case InputEvent::Type::PointerMove:
                if (beganThisFrame) return;
                take();
                pointerPosition = e.position;
                if (hasTouch) {
                    // Several moves in one frame add up: from (10, 10) through (13, 10) to (13,
                    // 14) the delta is (3, 4).
                    touch.deltaPosition += e.position - touch.position;
                    touch.position = e.position;
                    touch.phase = TouchPhase::Moved;
                }
                break;
            case InputEvent::Type::PointerUp:
                if (beganThisFrame) return;
                take();
                pointerPosition = e.position;
                // A release without a touch only updates the pointer position and does not end the
                // frame's share.
                if (!hasTouch) break;
                pointerDown = false;
                touch.deltaPosition += e.position - touch.position;
                touch.position = e.position;
                touch.phase = TouchPhase::Ended;
                // Stopping here keeps Ended visible for a frame; a following press would otherwise
                // overwrite it.
                return;
            case InputEvent::Type::KeyDown:
                take();
                // A repeated KeyDown for a held key counts as a new press in keysDown but is
                // listed as held only once.
                if (!Contains(keysHeld, e.key)) keysHeld.push_back(e.key);
                keysDown.push_back(e.key);
                break;
            case InputEvent::Type::KeyUp:
                take();
                // The press stays in keysDown, so a key pressed and released within one frame
                // still answers GetKeyDown while GetKey is already false.
                std::erase(keysHeld, e.key);
                break;
            case InputEvent::Type::Text:
                take();
                text += e.text;
                break;
            case InputEvent::Type::Scroll:
                take();
                scroll += e.scroll;
                break;
        }
    }
}

// Only the pointer is kept, so the caller must keep the state alive until another is bound. Null
// returns to the fallback.
void Input::Bind(InputState* state) { bound = state ? state : &fallback; }
InputState* Input::state() { return bound; }

int Input::touchCount() { return bound->hasTouch ? 1 : 0; }
// Any index but 0, or no touch, gives a default Touch whose phase is Stationary, so check
// touchCount first.
Touch Input::GetTouch(int index) { return index == 0 && bound->hasTouch ? bound->touch : Touch{}; }
bool Input::GetKeyDown(KeyCode key) { return Contains(bound->keysDown, key); }
bool Input::TakeKeyDown(KeyCode key) {
    // Removes repeats of the key from this frame too, so one call takes them all.
    return std::erase(bound->keysDown, key) > 0;
}
bool Input::anyKeyDown() { return !bound->keysDown.empty(); }
bool Input::GetKey(KeyCode key) { return Contains(bound->keysHeld, key); }
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && bound->hasTouch && bound->touch.phase == TouchPhase::Began;
}
// True from the Began frame up to the frame before Ended; the release frame belongs to
// GetMouseButtonUp alone.
bool Input::GetMouseButton(int button) {
    return button == 0 && bound->hasTouch && bound->touch.phase != TouchPhase::Ended &&
           bound->touch.phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && bound->hasTouch && bound->touch.phase == TouchPhase::Ended;
}
Vector2 Input::mousePosition() { return bound->pointerPosition; }
float Input::mouseScrollDelta() { return bound->scroll; }
const std::string& Input::inputString() { return bound->text; }
bool Input::multiTouchEnabled() { return bound->multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { bound->multiTouchEnabled = enabled; }

// Nothing changes for the getters until the bound state's BeginFrame reaches the event.
void Input::QueuePointerDown(Vector2 p, PointerType type) {
    bound->queue.push_back({InputEvent::Type::PointerDown, p, KeyCode::None, {}, 0, type});
}
void Input::QueuePointerMove(Vector2 p, PointerType type) {
    bound->queue.push_back({InputEvent::Type::PointerMove, p, KeyCode::None, {}, 0, type});
}
void Input::QueuePointerUp(Vector2 p, PointerType type) {
    bound->queue.push_back({InputEvent::Type::PointerUp, p, KeyCode::None, {}, 0, type});
}
void Input::QueueKey(KeyCode key, bool down) {
    bound->queue.push_back(
        {down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, key, {}, 0});
}
void Input::QueueText(std::string text) {
    bound->queue.push_back({InputEvent::Type::Text, {}, KeyCode::None, std::move(text), 0});
}
void Input::QueueScroll(float delta) {
    bound->queue.push_back({InputEvent::Type::Scroll, {}, KeyCode::None, {}, delta});
}

}  // namespace platform
