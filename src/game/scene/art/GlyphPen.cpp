/*
 * Turns shapes described on a 100-unit grid into pixels and paints them into one image. The shape
 * builders only scale their input and return a Shape; nothing is painted until that goes through
 * Ink or Cut, so glyph code can rotate or outline it first. Calls take effect in order, and a Cut
 * removes only ink laid before it. The y axis points down, so -90 degrees is up and growing angles
 * turn clockwise on screen.
 */
#include "game/scene/art/GlyphPen.h"

#include <cmath>

using platform::Color;
using platform::Image;
using platform::Vector2;
using Blend = platform::Painter::BlendMode;
using platform::Mathf::Deg2Rad;

namespace {

Vector2 Direction(float degrees) {
    return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Moves every edge of a convex polygon inwards by `d` and returns the new corners.
std::vector<Vector2> InsetConvex(const std::vector<Vector2>& pts, float d) {
    const size_t n = pts.size();
    if (n < 3) return pts;
    // The sign of the area tells the winding, so the corners may be listed in either direction.
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
    const float side = area > 0 ? 1.f : -1.f;  // which normal points inwards
    std::vector<Vector2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        auto inward = [&](Vector2 a, Vector2 b) {
            const Vector2 e = b - a;
            const float len = e.Magnitude();
            return Vector2{-e.y * side, e.x * side} / (len > 0 ? len : 1.f);
        };
        const Vector2 n0 = inward(prev, cur), n1 = inward(cur, next);
        // The corner moves along the bisector so that both edges move by d.
        const Vector2 bis = n0 + n1;
        // Scaling n0 + n1 by d / k gives a shift of exactly d along each normal. At a square
        // corner k is 1, so an inset of 5 moves the corner by 5 along both; where the edges fold
        // back on each other k nears 0 and the shift would blow up, so one normal is used alone.
        const float k = 1.f + (n0.x * n1.x + n0.y * n1.y);
        out.push_back(k > 1e-4f ? cur + bis * (d / k) : cur + n0 * d);
    }
    return out;
}

}  // namespace

// One unit is a hundredth of the width, 2 pixels in a 200-pixel image. The height is not
// consulted, so the grid fits square images only.
GlyphPen::GlyphPen(Image& image, Color ink)
    : painter_(image), ink_(ink), unit_(static_cast<float>(image.width) / 100.f) {}

GlyphPen::Shape GlyphPen::Box(float x0, float y0, float x1, float y1, float radius) const {
    return Box(x0, y0, x1, y1, {radius, radius, radius, radius});
}

GlyphPen::Shape GlyphPen::Box(float x0, float y0, float x1, float y1,
                              std::array<float, 4> radii) const {
    for (float& r : radii) r = U(r);
    return Shape::RoundedRect({U(x0), U(y0), U(x1 - x0), U(y1 - y0)}, radii);
}

GlyphPen::Shape GlyphPen::Circle(float x, float y, float r) const {
    return Shape::Circle(P(x, y), U(r));
}

GlyphPen::Shape GlyphPen::Ellipse(float x, float y, float rx, float ry) const {
    return Shape::Ellipse(P(x, y), U(rx), U(ry));
}

GlyphPen::Shape GlyphPen::Line(float x0, float y0, float x1, float y1, float width) const {
    return Shape::Capsule(P(x0, y0), P(x1, y1), U(width));
}

GlyphPen::Shape GlyphPen::Arc(float x, float y, float r, float width, float startDeg,
                              float sweepDeg) const {
    return Shape::Arc(P(x, y), U(r), U(width), startDeg, sweepDeg);
}

std::vector<Vector2> GlyphPen::ToPixels(std::initializer_list<Vector2> points) const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& p : points) out.push_back(P(p.x, p.y));
    return out;
}

GlyphPen::Shape GlyphPen::Polygon(std::initializer_list<Vector2> points) const {
    return Shape::Polygon(ToPixels(points));
}

GlyphPen::Shape GlyphPen::Polygon(const std::vector<Vector2>& points) const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& p : points) out.push_back(P(p.x, p.y));
    return Shape::Polygon(std::move(out));
}

GlyphPen::Shape GlyphPen::Polyline(std::initializer_list<Vector2> points, float width) const {
    return Shape::Polyline(ToPixels(points), U(width));
}

GlyphPen::Shape GlyphPen::RoundedPolygon(std::initializer_list<Vector2> points,
                                         float radius) const {
    // Inset and growth use the same radius and cancel along the edges, which leaves only the
    // corners changed.
    return Shape::Polygon(InsetConvex(ToPixels(points), U(radius))).Grown(U(radius));
}

GlyphPen::Shape GlyphPen::Star(float x, float y, float outer, float inner, int tips,
                               float rounding) const {
    // Centre the bounding box, not the star's centre: its lower tips sit higher than its top.
    const float lowest = outer * std::cos(platform::Mathf::PI / tips);
    // With five tips the lowest ones reach 0.81 of outer below the centre, so for outer 40 the
    // centre moves down about 3.8 units.
    const float cy = y + (outer - lowest) / 2;
    const float shrink = rounding * 1.6f;
    std::vector<Vector2> pts;
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = -90.f + i * 180.f / tips;
        // Growing pushes the outline out again, so the corners start further in: with rounding 5 a
        // tip is pulled in by 8 and grown by 5, ending 3 short of outer.
        const float r = (i % 2 == 0) ? outer - shrink : inner - rounding * 0.4f;
        pts.push_back(P(x, cy) + Direction(a) * U(r));
    }
    return Shape::Polygon(std::move(pts)).Grown(U(rounding));
}

void GlyphPen::Ink(const Shape& shape) {
    painter_.Draw(shape, ink_);
}

void GlyphPen::Cut(const Shape& shape) {
    painter_.Draw(shape, Color(0, 0, 0, 1), Blend::Erase);
}

void GlyphPen::ArrowHead(float x, float y, float directionDeg, float length, float width) {
    const Vector2 d = Direction(directionDeg);
    const Vector2 n{-d.y, d.x};
    const Vector2 tip{x, y};
    const Vector2 base = tip - d * length;
    // Slightly rounded so that the head matches the round caps of the strokes.
    const float r = std::min(length, width) * 0.12f;
    Ink(RoundedPolygon({tip, base + n * (width / 2), base - n * (width / 2)}, r));
}

void GlyphPen::ArcArrow(float x, float y, float r, float width, float startDeg, float sweepDeg,
                        float headLength, float headWidth) {
    Ink(Arc(x, y, r, width, startDeg, sweepDeg));
    // The head carries on from the arc's end along its tangent; its base hides the round cap.
    const float endDeg = startDeg + sweepDeg;
    // An arc from 240 sweeping -250 ends at -10, on the right, and its head points along -100,
    // almost straight up. The tip goes headLength past the end, so the head's base lands on it.
    const float heading = endDeg + (sweepDeg > 0 ? 90.f : -90.f);
    const Vector2 base = Vector2{x, y} + Direction(endDeg) * r;
    const Vector2 tip = base + Direction(heading) * headLength;
    ArrowHead(tip.x, tip.y, heading, headLength, headWidth);
}
