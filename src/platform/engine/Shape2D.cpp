/*
 * Tests quads and circles for containing a point and for overlapping. Overlap rejects pairs by
 * bounding box, then picks a test by kind: separating axes for two quads, centre distance for two
 * circles, and centre or edge distance for a mixed pair. The quad tests need convex corners in
 * order around the edge. Shapes without area contain and overlap nothing.
 */
#include "platform/engine/Shape2D.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Twice the signed area: positive for anticlockwise corners.
float Winding(const std::array<Vector2, 4>& c) {
    float area = 0;
    // Corners (0,0), (2,0), (2,1), (0,1) add 0 + 2 + 2 + 0 = 4, twice the area of 2.
    for (size_t i = 0; i < 4; ++i) area += Cross(c[i], c[(i + 1) % 4]);
    return area;
}

bool QuadContains(const std::array<Vector2, 4>& c, Vector2 p) {
    const float winding = Winding(c);
    if (winding == 0) return false;  // a box scaled to nothing has no inside
    for (size_t i = 0; i < 4; ++i) {
        const float side = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        // An inside point lies on the same side of all four edges, the side given by the winding.
        // Zero means on the edge's line and passes.
        if (winding > 0 ? side < 0 : side > 0) return false;
    }
    return true;
}

void Project(const std::array<Vector2, 4>& c, Vector2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (Vector2 p : c) {
        const float d = Dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating axes: the edge normals of both quads.
bool QuadsOverlap(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
    if (Winding(a) == 0 || Winding(b) == 0) return false;
    for (const auto* quad : {&a, &b}) {
        for (size_t i = 0; i < 4; ++i) {
            const Vector2 edge = (*quad)[(i + 1) % 4] - (*quad)[i];
            // Left unnormalised: its length stretches both projected ranges alike, so comparing
            // them gives the same answer.
            const Vector2 axis{-edge.y, edge.x};
            // Coinciding corners give an edge with no direction. Every projection on it would be
            // 0, and the test below would wrongly find a gap.
            if (axis.x == 0 && axis.y == 0) continue;
            float aLo, aHi, bLo, bHi;
            Project(a, axis, aLo, aHi);
            Project(b, axis, bLo, bHi);
            // One axis with a gap proves the quads apart. Ranges 0 to 2 and 2 to 4 merely touch,
            // and count as a gap.
            if (aHi <= bLo || bHi <= aLo) return false;
        }
    }
    return true;
}

float DistanceSquaredToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // The nearest place on the segment, as a fraction held to its ends. For a = (0,0), b = (4,0),
    // p = (6,3), 24 / 16 = 1.5 becomes 1, and the squared distance from b is 4 + 9 = 13. A segment
    // of no length uses a.
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vector2 d = p - (a + ab * t);
    return Dot(d, d);
}

bool QuadCircleOverlap(const std::array<Vector2, 4>& c, Vector2 center, float radius) {
    if (Winding(c) == 0 || radius <= 0) return false;
    // A small circle deep inside the quad reaches no edge, so its centre is tested first.
    if (QuadContains(c, center)) return true;
    for (size_t i = 0; i < 4; ++i) {
        if (DistanceSquaredToSegment(center, c[i], c[(i + 1) % 4]) < radius * radius) return true;
    }
    return false;
}
// Bounding boxes first: most pairs are far apart.
Rect Bounds(const Shape2D& s) {
    if (s.kind == Shape2D::Kind::Circle) {
        return {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    }
    Vector2 lo = s.corners[0], hi = s.corners[0];
    for (Vector2 p : s.corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

Shape2D Shape2D::Quad(std::array<Vector2, 4> corners) {
    Shape2D s;
    s.kind = Kind::Quad;
    s.corners = corners;
    return s;
}

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

bool Shape2D::Contains(Vector2 p) const {
    if (kind == Kind::Quad) return QuadContains(corners, p);
    const Vector2 d = p - center;
    return radius > 0 && Dot(d, d) <= radius * radius;
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (!Bounds(a).Overlaps(Bounds(b))) return false;
    if (a.kind == Kind::Quad && b.kind == Kind::Quad) return QuadsOverlap(a.corners, b.corners);
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const Vector2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        // Each radius is checked by itself because squaring the sum would hide a negative one.
        // Radii 2 and 1 with centres 3 apart give 9 < 9, so touching circles do not overlap.
        return a.radius > 0 && b.radius > 0 && Dot(d, d) < r * r;
    }
    const Shape2D& quad = a.kind == Kind::Quad ? a : b;
    const Shape2D& circle = a.kind == Kind::Quad ? b : a;
    return QuadCircleOverlap(quad.corners, circle.center, circle.radius);
}

}  // namespace platform
