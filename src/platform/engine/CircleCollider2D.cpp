/*
 * Builds a circle around the transformed offset, using absolute scale factors so that a mirrored
 * object doesn't turn the radius negative.
 */
#include "platform/engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace platform {

Shape2D CircleCollider2D::worldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const float scale = std::max(std::abs(s.x), std::abs(s.y));
    return Shape2D::Circle(t.TransformPoint(Vector3(offset)).xy(), radius * scale);
}

}  // namespace platform
