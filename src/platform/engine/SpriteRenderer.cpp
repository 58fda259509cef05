/*
 * Works out where a sprite lies, as a rectangle in local units and as a world box. The box is
 * built from the local rectangle, so pivot, flips and draw mode are handled in one place.
 */
#include "platform/engine/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace platform {

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    const Vector2 size = drawMode_ == SpriteDrawMode::Sliced ? size_ : sprite_->bounds();
    Vector2 pivot = sprite_->pivot();
    if (flipX_) pivot.x = 1 - pivot.x;
    if (flipY_) pivot.y = 1 - pivot.y;
    // With width 4 and pivot 0.25 the left edge is at -1; flipped, the pivot is 0.75 and the edge
    // at -3.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect SpriteRenderer::bounds() const {
    const Rect r = localRect();
    const Transform& t = transform();
    const Vector3 c[4] = {
        t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
        t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
    // Rotation can make any corner the outermost one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
