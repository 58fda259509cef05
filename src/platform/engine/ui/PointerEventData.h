#pragma once
// The pointer as UI handlers see it. Positions are screen pixels, y up from the bottom.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace platform::UI {

struct PointerEventData {
    Vector2 position;
    Vector2 delta;                    // movement since the last frame
    Vector2 pressPosition;            // where the current press began
    Vector2 scrollDelta;              // wheel notches, y positive away from the user
    Ref<GameObject> pointerEnter;     // the hovered handler of enter/exit events
    Ref<GameObject> pointerPress;     // the object that took the pointer down
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes drag events
    Ref<GameObject> pointerCurrent;   // topmost hit under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a handler may clear it to get drags at once
};

}  // namespace platform::UI
