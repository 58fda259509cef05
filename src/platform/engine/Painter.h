#pragma once
// A small anti-aliased software painter. All art of the game is drawn with it at start-up, at the
// pixel size it is shown at, so nothing is ever scaled up from a smaller picture.
//
// Coordinates are image pixels with y running down (as the rows of an Image do); the pixel (i, j)
// covers the square [i, i+1] x [j, j+1]. A Rect given to the painter therefore has its (x, y) at
// the top-left corner. Angles are degrees, 0 at three o'clock, growing clockwise on screen.
//
// Every shape is a signed distance function (negative inside, in pixels); coverage of a pixel is
// taken from the distance at its centre, which gives a one-pixel anti-aliased edge.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Math.h"

namespace platform {

class Painter {
  public:
    enum class BlendMode {
        Over,   // source over destination
        Atop,   // source over destination, only where the destination already is (clips to it)
        Erase,  // removes destination alpha by the source's coverage; colour is ignored
    };

    enum class FillRule { NonZero, EvenOdd };

    struct ColorStop {
        float offset = 0;  // 0 to 1
        Color color;
    };

    // A solid colour or a gradient, evaluated at a pixel centre.
    class Fill {
      public:
        // Implicit on purpose: wherever a fill is asked for, a plain colour will do.
        Fill(Color color = Color::white()) : kind_(Kind::Solid), stops_{{{0, color}}} {}
        // Colour runs from `from` (at `a`) to `to` (at `b`), clamped beyond both ends.
        static Fill Linear(Vector2 a, Vector2 b, std::vector<ColorStop> stops);
        static Fill Linear(Vector2 a, Vector2 b, Color from, Color to);
        static Fill Vertical(float top, float bottom, Color topColor, Color bottomColor);
        static Fill Horizontal(float left, float right, Color leftColor, Color rightColor);
        // Colour by distance from `centre`: stop 0 at the centre, stop 1 at `radius`. The rings
        // are ellipses whose vertical radius is `squash` times the horizontal one.
        static Fill Radial(Vector2 centre, float radius, std::vector<ColorStop> stops,
                           float squash = 1.f);
        static Fill Radial(Vector2 centre, float radius, Color inner, Color outer);

        Color At(Vector2 p) const { return Sample(Offset(p)); }
        // Where p falls along the gradient (0 at its start, 1 at its end; not clamped).
        float Offset(Vector2 p) const;
        // The colour at a gradient offset.
        Color Sample(float t) const;
        bool IsSolid() const { return kind_ == Kind::Solid; }
        // True when the colour changes only from row to row (solid fills and vertical ramps).
        bool IsRowConstant() const;

      private:
        enum class Kind { Solid, Linear, Radial };

        Kind kind_;
        std::vector<ColorStop> stops_;
        Vector2 a_, b_;
        float radius_ = 1, squash_ = 1;
    };

    // A region described by its signed distance. Build with the named constructors; the
    // modifiers return a changed copy.
    class Shape {
      public:
        static Shape Rectangle(Rect r);
        // Radii per corner: top-left, top-right, bottom-right, bottom-left.
        static Shape RoundedRect(Rect r, std::array<float, 4> radii);
        static Shape RoundedRect(Rect r, float radius);
        static Shape Circle(Vector2 centre, float radius);
        static Shape Ellipse(Vector2 centre, float rx, float ry);
        // A band of `width` centred on the circle of `radius`.
        static Shape Ring(Vector2 centre, float radius, float width);
        // Part of a ring from `startDeg` over `sweepDeg` (negative sweeps run anticlockwise),
        // with round caps.
        static Shape Arc(Vector2 centre, float radius, float width, float startDeg, float sweepDeg);
        // A line from `a` to `b`, `width` thick, with round caps.
        static Shape Capsule(Vector2 a, Vector2 b, float width);
        static Shape Polygon(std::vector<Vector2> points, FillRule rule = FillRule::NonZero);
        // Connected line segments with round joins and caps.
        static Shape Polyline(std::vector<Vector2> points, float width);

        // Grows the shape outwards by `amount` pixels (negative shrinks it).
        Shape Grown(float amount) const;
        // The band of `width` centred on the shape's edge.
        Shape Outline(float width) const;
        // Keeps only the part inside `clip`. The clip moves with later placements but is not
        // grown or outlined with the shape.
        Shape Clipped(const Shape& clip) const;
        Shape Translated(Vector2 delta) const;
        // Turns the shape about `pivot`.
        Shape Rotated(float degrees, Vector2 pivot) const;

        float Distance(Vector2 p) const;
        // Pixel-space box holding every point with coverage (top-left x, y and size).
        Rect Bounds() const;

      private:
        enum class Kind { Rect, RoundedRect, Ellipse, Arc, Capsule, Polygon, Polyline };
        float BaseDistance(Vector2 p) const;
        Rect BaseBounds() const;

        Kind kind_ = Kind::Rect;
        Vector2 centre_;                 // rect, rounded rect, ellipse, arc
        Vector2 half_;                   // half size, or the ellipse radii
        std::array<float, 4> radii_{};   // rounded corners
        float radius_ = 0, width_ = 0;   // arc, capsule, polyline
        float start_ = 0, sweep_ = 360;  // arc, radians
        std::vector<Vector2> points_;    // capsule (2), polygon, polyline
        FillRule rule_ = FillRule::NonZero;
        // Grow (outline false) or outline steps, applied in the order they were asked for.
        struct EdgeStep {
            bool outline = false;
            float amount = 0;
        };
        std::vector<EdgeStep> edgeSteps_;
        // Placement: world = rotation * local + translation (rotation as cosine and sine).
        float cos_ = 1, sin_ = 0;
        Vector2 translation_;
        std::shared_ptr<const Shape> clip_;
    };

    explicit Painter(Image& target) : image_(target) {}

    Image& target() { return image_; }

    void Clear(Color color = Color::clear());
    void Draw(const Shape& shape, const Fill& fill, BlendMode mode = BlendMode::Over,
              float opacity = 1.f);

    // Convenience forms of Draw.
    void FillRect(Rect r, const Fill& fill);
    void FillRoundedRect(Rect r, float radius, const Fill& fill);
    void FillCircle(Vector2 centre, float radius, const Fill& fill);
    void FillEllipse(Vector2 centre, float rx, float ry, const Fill& fill);
    void FillRing(Vector2 centre, float radius, float width, const Fill& fill);
    void FillArc(Vector2 centre, float radius, float width, float startDeg, float sweepDeg,
                 const Fill& fill);
    void Line(Vector2 a, Vector2 b, float width, const Fill& fill);
    void FillPolygon(std::vector<Vector2> points, const Fill& fill,
                     FillRule rule = FillRule::NonZero);
    void StrokePolyline(std::vector<Vector2> points, float width, const Fill& fill);

    // A blurred copy of the shape's coverage, moved by `offset`, drawn under what follows.
    // `blur` is the Gaussian's standard deviation in pixels. Shape shadows are taken from the
    // distance field (exact along straight edges, close at corners); picture shadows are blurred.
    void DropShadow(const Shape& shape, Vector2 offset, float blur, Color color);
    // The shadow of a picture's alpha, as if it were blitted with its top-left corner at (x, y).
    void DropShadow(const Image& source, int x, int y, Vector2 offset, float blur, Color color);
    // Paints `color` softly inside the shape along the edges that `offset` moves away from: the
    // shade a recess casts under its rim (or, in a light colour, a rim catching the light).
    void InnerShadow(const Shape& shape, Vector2 offset, float blur, Color color);

    // Composites `source` with its top-left corner at (x, y).
    void Blit(const Image& source, int x, int y, float opacity = 1.f,
              BlendMode mode = BlendMode::Over);
    // Composites `source` stretched into `destination` with bilinear filtering.
    void BlitScaled(const Image& source, Rect destination, float opacity = 1.f);

    // Blends one colour into one pixel; `coverage` scales the colour's alpha.
    static void BlendPixel(uint8_t* pixel, Color color, float coverage, BlendMode mode);

  private:
    struct Mask {
        int x0 = 0, y0 = 0, width = 0, height = 0;
        std::vector<float> alpha;
    };
    static void BoxBlur(Mask& mask, float blur);
    void CompositeMask(const Mask& mask, Color color, BlendMode mode);
    // The clamped pixel range covering `r`.
    void PixelRange(Rect r, int& x0, int& y0, int& x1, int& y1) const;

    Image& image_;
};

}  // namespace platform
