/*
 * Maps the box's four corners to world space one by one, in order around the box, so rotation and
 * uneven scale carry over.
 */
#include "platform/engine/BoxCollider2D.h"

#include "platform/engine/GameObject.h"

namespace platform {

Shape2D BoxCollider2D::worldShape() const {
    const Affine2D& m = transform().localToWorld();
    const Vector2 h = size / 2;
    auto corner = [&](float sx, float sy) {
        return m.Apply(Vector3(offset.x + sx * h.x, offset.y + sy * h.y, 0)).xy();
    };
    return Shape2D::Quad({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
}

}  // namespace platform
