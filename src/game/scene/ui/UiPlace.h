#pragma once
// Where one rectangle of a screen sits: anchored at `anchor` (both anchors), `pivot` at
// `position`, `size` big, in reference-canvas units. Screens keep theirs in a layout struct, so a
// designer's change is one place; `Place` makes the rectangle.
#include <string>

#include "game/scene/ui/UiFactory.h"
#include "platform/engine/Math.h"

struct UiPlace {
    platform::Vector2 anchor;
    platform::Vector2 position;
    platform::Vector2 size;
    platform::Vector2 pivot{0.5f, 0.5f};
};

// The same place `by` units higher: a part laid out from a button's middle, put on its face,
// which stands on the button's lip.
inline UiPlace Raised(UiPlace place, float by) {
    place.position.y += by;
    return place;
}

inline platform::GameObject* Place(UiFactory& ui, platform::Transform* parent,
                                   const std::string& name, const UiPlace& place) {
    return ui.Node(parent, name, place.anchor, place.position, place.size, place.pivot);
}
