#pragma once
// Clips the graphics of its subtree to its own rectangle (an axis-aligned box in screen pixels).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::UI {

class RectMask2D : public Component {
  public:
    // The clipping box in screen pixels: the bounding box of the rectangle's world corners.
    Rect canvasRect() const;
};

}  // namespace platform::UI
