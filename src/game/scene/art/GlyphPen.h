#pragma once
// Draws icon glyphs on a grid of 100 x 100 units spread over the whole picture, so one design
// serves every pixel size. Glyphs are drawn in one colour; Cut removes ink to make holes.
#include <initializer_list>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Painter.h"

class GlyphPen {
  public:
    using Shape = platform::Painter::Shape;

    GlyphPen(platform::Image& image, platform::Color ink);

    float U(float units) const { return units * unit_; }
    platform::Vector2 P(float x, float y) const { return {x * unit_, y * unit_}; }

    // Shapes in grid units.
    Shape Box(float x0, float y0, float x1, float y1, float radius = 0) const;
    Shape Box(float x0, float y0, float x1, float y1, std::array<float, 4> radii) const;
    Shape Circle(float x, float y, float r) const;
    Shape Ellipse(float x, float y, float rx, float ry) const;
    Shape Line(float x0, float y0, float x1, float y1, float width) const;
    Shape Arc(float x, float y, float r, float width, float startDeg, float sweepDeg) const;
    Shape Polygon(std::initializer_list<platform::Vector2> points) const;
    Shape Polygon(const std::vector<platform::Vector2>& points) const;
    Shape Polyline(std::initializer_list<platform::Vector2> points, float width) const;
    // A convex polygon with its corners rounded by `radius`: the edges stay, the tips are cut
    // back onto the rounding.
    Shape RoundedPolygon(std::initializer_list<platform::Vector2> points, float radius) const;
    // A star of `tips` points, its bounding box centred on (x, y); tips rounded by `rounding`.
    Shape Star(float x, float y, float outer, float inner, int tips, float rounding) const;

    void Ink(const Shape& shape);
    void Cut(const Shape& shape);
    // A solid arrow head with its tip at (x, y), pointing along `directionDeg`.
    void ArrowHead(float x, float y, float directionDeg, float length, float width);
    // An arc ending in an arrow head that points along the direction of the sweep.
    void ArcArrow(float x, float y, float r, float width, float startDeg, float sweepDeg,
                  float headLength, float headWidth);

  private:
    std::vector<platform::Vector2> ToPixels(std::initializer_list<platform::Vector2> points) const;

    platform::Painter painter_;
    platform::Color ink_;
    float unit_;
};
