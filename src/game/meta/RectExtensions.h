#pragma once
// Extension operations on view rectangles.
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class RectExtensions {
  public:
    // Origin at the world position of the bottom-left corner; the local size scaled by the world
    // scale.
    static platform::Rect GetWorldRect(const platform::Transform& rectTransform);
};
