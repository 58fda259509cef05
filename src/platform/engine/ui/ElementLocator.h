#pragma once
// Finds things on screen by object name, for automation scripts that "click NAME".
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform::UI {

struct ElementLocation {
    GameObject* object = nullptr;
    Vector2 screenCenter;  // screen pixels, y up
    // A press at the centre reaches the object (a UI element: the topmost hit is the object, one
    // of its children or one of its parents; a scene object: no UI element covers the point).
    bool reachable = false;
};

// Among the active objects of that name (hierarchy order), the first reachable one, else the
// first one. UI elements are placed by the centre of their rectangle, scene objects by their
// position through the main camera.
std::optional<ElementLocation> LocateElement(World& world, std::string_view name);

}  // namespace platform::UI
