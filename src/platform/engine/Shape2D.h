#pragma once
// A collider's shape in world space: a convex quadrilateral (a box after position, rotation and
// scale, possibly sheared by a rotated, unevenly scaled parent) or a circle.
#include <array>

#include "platform/engine/Math.h"

namespace platform {

struct Shape2D {
    enum class Kind { Quad, Circle };
    Kind kind = Kind::Circle;
    std::array<Vector2, 4> corners{};  // Quad, in order around the edge (either winding)
    Vector2 center;                    // Circle
    float radius = 0;                  // Circle

    static Shape2D Quad(std::array<Vector2, 4> corners);
    static Shape2D Circle(Vector2 center, float radius);

    // Points on the edge count as inside.
    bool Contains(Vector2 p) const;
    // Shapes that only touch along an edge or at a point do not overlap.
    static bool Overlap(const Shape2D& a, const Shape2D& b);
};

}  // namespace platform
