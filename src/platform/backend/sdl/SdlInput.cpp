/*
 * Handle() sorts SDL events by kind, converts their positions to pixels with y upwards and queues
 * them in Input. source_ records whether the mouse or a finger holds the single pointer; while one
 * holds it, presses from the other are dropped, and only the holder's release frees it. last_
 * follows each queued position so that ReleasePointer() can end a press without an event.
 * SetGeometry() has to be called when the window's size changes, since both conversions rest on
 * its values.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

// Held keys that repeat while editing text; a repeated back key would close popup after popup.
bool Repeats(KeyCode key) {
    switch (key) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A window 800 points wide with 1600 drawable pixels gets a scale of 2. The lower bound of 1
// avoids a division by zero for a window without size.
void SdlInput::SetGeometry(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight) {
    scaleX_ = float(pixelWidth) / float(std::max(1, pointWidth));
    scaleY_ = float(pixelHeight) / float(std::max(1, pointHeight));
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

// With a scale of 2 and a height of 1200 pixels, the mouse at (10, 0) becomes (21, 1199).
Vector2 SdlInput::MouseToScreen(float x, float y) const {
    // SDL gives the pixel under the mouse; the engine gets its centre, measured from the bottom.
    return {(x + 0.5f) * scaleX_, float(pixelHeight_) - (y + 0.5f) * scaleY_};
}

// y runs down from 0 at the top edge, so 0 becomes the full pixel height and 1 becomes 0.
Vector2 SdlInput::FingerToScreen(float x, float y) const {
    // Fingers come normalised to the window.
    return {x * float(pixelWidth_), (1.f - y) * float(pixelHeight_)};
}

// Works on key symbols, not physical positions, so letters follow the keyboard layout. Keys with
// the same meaning share a code: both shifts, the keypad's digits and Enter, and the system back
// key, which acts as Escape.
KeyCode SdlInput::MapKey(int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_1:
        case SDLK_KP_1:
            return KeyCode::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return KeyCode::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return KeyCode::Digit3;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_u:
            return KeyCode::U;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        default:
            return KeyCode::None;
    }
}

// Answers Touch when nothing is held too, so callers check source_ first.
PointerType SdlInput::Type() const {
    return source_ == Source::Mouse ? PointerType::Mouse : PointerType::Touch;
}

void SdlInput::QueueMove(Vector2 position, PointerType type) {
    last_ = position;
    // Motion comes far more often than frames; one move per run of moves is all the engine needs.
    InputState* state = Input::state();
    if (!state->queue.empty() && state->queue.back().type == InputEvent::Type::PointerMove &&
        state->queue.back().pointer == type) {
        // Only the last queued event is overwritten, so a move never slips past a press or
        // release, and the order of a drag is kept.
        state->queue.back().position = position;
        return;
    }
    Input::QueuePointerMove(position, type);
}

void SdlInput::ReleasePointer() {
    if (source_ == Source::None) return;
    // Read before source_ is cleared, because Type() derives the answer from it.
    const PointerType type = Type();
    source_ = Source::None;
    Input::QueuePointerUp(last_, type);
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own as finger events.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                // True means the event was an input event, even when nothing is queued for it.
                return true;
            }
            const Vector2 p = MouseToScreen(float(event.button.x), float(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN && source_ == Source::None) {
                source_ = Source::Mouse;
                last_ = p;
                Input::QueuePointerDown(p, PointerType::Mouse);
            } else if (event.type == SDL_MOUSEBUTTONUP && source_ == Source::Mouse) {
                source_ = Source::None;
                last_ = p;
                Input::QueuePointerUp(p, PointerType::Mouse);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            // Moves without a button held still pass, which gives hovering; only a finger's hold
            // silences the mouse.
            if (event.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Finger) return true;
            QueueMove(MouseToScreen(float(event.motion.x), float(event.motion.y)), PointerType::Mouse);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror of the SDL_TOUCH_MOUSEID checks: SDL can also report the mouse as a
            // finger, and taking both would count one press twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const Vector2 p = FingerToScreen(event.tfinger.x, event.tfinger.y);
            const int64_t finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                if (source_ != Source::None) return true;  // only the first finger points
                source_ = Source::Finger;
                // Later motion and release must carry this id, so a second finger can neither move
                // the pointer nor end the press.
                finger_ = finger;
                last_ = p;
                Input::QueuePointerDown(p, PointerType::Touch);
            } else if (source_ == Source::Finger && finger == finger_) {
                if (event.type == SDL_FINGERMOTION) {
                    QueueMove(p, PointerType::Touch);
                } else {
                    source_ = Source::None;
                    last_ = p;
                    Input::QueuePointerUp(p, PointerType::Touch);
                }
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float delta = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it gives one direction whatever
            // the system's scroll setting.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta != 0) Input::QueueScroll(delta);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        default:
            return false;
    }
}

bool SdlInput::HandleKey(const SDL_Event& event) {
    const KeyCode key = MapKey(event.key.keysym.sym);
    if (key == KeyCode::None) return true;
    const bool down = event.type == SDL_KEYDOWN;
    // The release is never filtered, so a key whose repeats are dropped still gets its matching up
    // event.
    if (down && event.key.repeat != 0 && !Repeats(key)) return true;
    Input::QueueKey(key, down);
    return true;
}

}  // namespace platform
