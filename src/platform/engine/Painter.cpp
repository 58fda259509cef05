/*
 * Paints anti-aliased shapes, gradients, shadows and images into an RGBA byte image with straight
 * alpha. A Shape tells how far a point lies from its edge, negative inside; the rasterizer turns
 * that distance into coverage, and Mix blends the fill's colour into the pixel by that amount.
 * Drawing first narrows the work to the part of the shape's bounds that lies in the image, which
 * keeps later pixel access in range. Shape modifiers return changed copies, so one shape can serve
 * a fill, its outline and its shadows. Calls blend over what is already there, so call order is
 * layer order.
 */
#include "platform/engine/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace platform {

namespace {

constexpr float kInv255 = 1.f / 255.f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
// Turns a signed distance in pixels into a one-pixel-wide ramp centred on the edge: -0.5 or less
// gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float CoverageOf(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}
int ToByte(float v) {
    // Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 becomes 128.
    return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Squared distance from p to the segment a-b.
float SegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    const float len2 = Dot(ba, ba);
    // h is the position of the nearest point along the segment, clamped to its ends. A segment of
    // zero length has no direction, so h = 0 measures the distance to a.
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
    const Vector2 d = pa - ba * h;
    return Dot(d, d);
}

// Signed distance from p to a box centred on the origin. With half = (10, 5), the point (13, 9) is
// 3 and 4 beyond the sides, giving 5, while the centre gives -5, the distance to the nearest side.
float BoxDistance(Vector2 p, Vector2 half) {
    const Vector2 q{std::abs(p.x) - half.x, std::abs(p.y) - half.y};
    const Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.f);
}

Rect BoundsOfPoints(const std::vector<Vector2>& points) {
    // Without this, points[0] below would read past the end of an empty list.
    if (points.empty()) return {};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Inflate(Rect r, float amount) {
    return {r.x - amount, r.y - amount, r.width + 2 * amount, r.height + 2 * amount};
}

// Angle of v in [0, 2 pi), clockwise on screen from three o'clock.
float AngleOf(Vector2 v) {
    // y runs down, so a growing atan2 turns clockwise. Straight up, (0, -1), gives -pi/2 and is
    // shifted to 3 pi/2.
    const float a = std::atan2(v.y, v.x);
    return a < 0 ? a + 2 * Mathf::PI : a;
}

// A colour ready for mixing into bytes.
struct Paint {
    // Channels are byte values held as int so that Mix can multiply them without overflow. Alpha
    // stays a float, so coverage and opacity scale it before the single rounding to a byte.
    int r = 0, g = 0, b = 0;
    float a = 0;
};

Paint ToPaint(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), std::clamp(c.a, 0.f, 1.f)};
}

// x / 255 for x in [0, 255 * 255], rounded.
inline int Div255(int x) {
    // Avoids a division: x = 200 * 128 = 25600 gives (25728 + 100) >> 8 = 100, the rounded value
    // of 100.39.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Blends paint into one straight-alpha pixel. Integer paths cover the common cases (opaque
// destination, empty destination, full coverage); only translucent-over-translucent divides.
inline void Mix(uint8_t* px, Paint p, float coverage, Painter::BlendMode mode) {
    // The source alpha as a byte, with paint alpha and coverage combined. Anything under half a
    // step rounds to 0 and leaves the pixel untouched.
    const int sa = static_cast<int>(std::min(p.a * coverage, 1.f) * 255.f + 0.5f);
    if (sa <= 0) return;
    const int da = px[3];
    switch (mode) {
        case Painter::BlendMode::Erase:
            // Lowers alpha alone and keeps the colour bytes: da = 255 with sa = 128 leaves 127.
            // The paint's colour plays no part.
            px[3] = static_cast<uint8_t>(Div255(da * (255 - sa)));
            return;
        case Painter::BlendMode::Atop:
            // Atop recolours what is already there without changing its alpha, so an empty pixel
            // stays empty.
            if (da == 0) return;
            px[0] = static_cast<uint8_t>(Div255(p.r * sa + px[0] * (255 - sa)));
            px[1] = static_cast<uint8_t>(Div255(p.g * sa + px[1] * (255 - sa)));
            px[2] = static_cast<uint8_t>(Div255(p.b * sa + px[2] * (255 - sa)));
            return;
        case Painter::BlendMode::Over:
            // Nothing of the old colour can show through, either because the paint hides it or
            // because the pixel was empty, so the paint is stored as it is.
            if (sa == 255 || da == 0) {
                px[0] = static_cast<uint8_t>(p.r);
                px[1] = static_cast<uint8_t>(p.g);
                px[2] = static_cast<uint8_t>(p.b);
                px[3] = static_cast<uint8_t>(sa);
                return;
            }
            if (da == 255) {
                px[0] = static_cast<uint8_t>(Div255(p.r * sa + px[0] * (255 - sa)));
                px[1] = static_cast<uint8_t>(Div255(p.g * sa + px[1] * (255 - sa)));
                px[2] = static_cast<uint8_t>(Div255(p.b * sa + px[2] * (255 - sa)));
                return;
            }
            {
                const int keep = da * (255 - sa);  // destination weight, scaled by 255
                // With sa = da = 128, keep = 128 * 127 = 16256 and out = 32640 + 16256 = 48896.
                // The paint then weighs 32640 / 48896 = 0.67 and the new alpha is 192.
                const int out = sa * 255 + keep;   // output alpha, scaled by 255
                const float inv = 1.f / static_cast<float>(out);
                // The integer sum is at most 255 * 65025, about 16.6 million, which fits an int
                // and is still exact as a float. Dividing by out turns the weighted sum back into
                // straight colour.
                px[0] = static_cast<uint8_t>((p.r * sa * 255 + px[0] * keep) * inv + 0.5f);
                px[1] = static_cast<uint8_t>((p.g * sa * 255 + px[1] * keep) * inv + 0.5f);
                px[2] = static_cast<uint8_t>((p.b * sa * 255 + px[2] * keep) * inv + 0.5f);
                px[3] = static_cast<uint8_t>(Div255(out));
            }
            return;
    }
}

// Calls emit(x, y, n, coverage) for the pixels of [x0, x1) x [y0, y1) where cover(distance) is
// not zero: runs of n > 1 pixels are fully covered, single pixels carry their own coverage.
// cover must be 0 beyond +spread and 1 beyond -spread. Works in tiles: one distance at a tile's
// centre tells whether the whole tile lies clear outside or deep inside, which spares most
// per-pixel work on large shapes. The reach has some slack because not every distance (the
// ellipse's) is exact.
template <typename Cover, typename Emit>
void RasterizeWith(const Painter::Shape& shape, int x0, int y0, int x1, int y1, float spread,
                   const Cover& cover, Emit&& emit) {
    constexpr int kTile = 4;
    enum : uint8_t { kOut, kIn, kEdge };
    // Half a tile's diagonal is 4 * 0.7072 = 2.83 pixels, and the factor 1.25 is the slack. With a
    // spread of 0.5 the reach is about 4.04, so a tile whose centre is farther out than that is
    // taken to have no covered pixel.
    const float reach = kTile * 0.7072f * 1.25f + spread;
    const int tiles = (std::max(0, x1 - x0) + kTile - 1) / kTile;
    std::vector<uint8_t> kind(static_cast<size_t>(tiles));
    for (int ty = y0; ty < y1; ty += kTile) {
        const int ey = std::min(ty + kTile, y1);
        bool any = false;
        for (int t = 0; t < tiles; ++t) {
            const int tx = x0 + t * kTile;
            const int ex = std::min(tx + kTile, x1);
            // Tiles at the right and bottom may be cut short by the range, so the centre comes
            // from the clipped corners.
            const float d = shape.Distance({(tx + ex) * 0.5f, (ty + ey) * 0.5f});
            kind[static_cast<size_t>(t)] = d > reach ? kOut : (d < -reach ? kIn : kEdge);
            any = any || d <= reach;
        }
        // A row of tiles that all lie outside is dropped before its pixels are visited.
        if (!any) continue;
        for (int y = ty; y < ey; ++y) {
            int run = -1;  // start of a pending run of covered pixels
            for (int t = 0; t < tiles; ++t) {
                const int tx = x0 + t * kTile;
                const int ex = std::min(tx + kTile, x1);
                if (kind[static_cast<size_t>(t)] == kIn) {
                    // Neighbouring inside tiles are joined into one run, so emit is called once
                    // for a long span rather than once per tile.
                    if (run < 0) run = tx;
                    continue;
                }
                if (run >= 0) {
                    // The run has to go out before this tile is handled, or the pixels of an edge
                    // tile would reach emit ahead of those to their left.
                    emit(run, y, tx - run, 1.f);
                    run = -1;
                }
                if (kind[static_cast<size_t>(t)] == kOut) continue;
                for (int x = tx; x < ex; ++x) {
                    // Sampled at the pixel's centre, hence the 0.5. Pixels of an edge tile are
                    // emitted one by one even when fully covered.
                    const float cov = cover(shape.Distance({x + 0.5f, y + 0.5f}));
                    if (cov > 0) emit(x, y, 1, cov);
                }
            }
            // A run that reaches the last tile has no later tile to end it, so it is closed at x1.
            if (run >= 0) emit(run, y, x1 - run, 1.f);
        }
    }
}

template <typename Emit>
void Rasterize(const Painter::Shape& shape, int x0, int y0, int x1, int y1, Emit&& emit) {
    // CoverageOf is 0 beyond 0.5 and 1 beyond -0.5, which is the spread passed here.
    RasterizeWith(shape, x0, y0, x1, y1, 0.5f, CoverageOf, emit);
}

// Blends one paint over a run of n pixels.
inline void MixRun(uint8_t* px, int n, Paint p, float coverage, Painter::BlendMode mode) {
    // An opaque paint at full coverage replaces the pixel whatever was there, so the bytes are
    // copied without blending.
    if (mode == Painter::BlendMode::Over && p.a * coverage >= 1.f) {
        const uint8_t bytes[4] = {static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g),
                                  static_cast<uint8_t>(p.b), 255};
        for (int i = 0; i < n; ++i) std::memcpy(px + 4 * i, bytes, 4);
        return;
    }
    for (int i = 0; i < n; ++i) Mix(px + 4 * i, p, coverage, mode);
}

// The coverage of a shape blurred by a Gaussian of deviation sigma, from its distance alone:
// exact along straight edges and close around corners, and far cheaper than blurring pixels.
class SoftEdge {
  public:
    // The lower limit keeps the division by sigma_ valid for a blur of 0 and leaves a narrow soft
    // edge in that case.
    explicit SoftEdge(float sigma) : sigma_(std::max(sigma, 0.3f)) {
        for (int i = 0; i <= kSteps; ++i) {
            const float x = (static_cast<float>(i) / kSteps * 2.f - 1.f) * kRange;
            // The share of a Gaussian that lies beyond x deviations: close to 1 at -3.5, 0.5 on
            // the edge and about 0.0002 at 3.5. That last value is too small to make one step of
            // alpha in Mix, so cutting the table there leaves no visible rim.
            table_[static_cast<size_t>(i)] = 0.5f * std::erfc(x / std::sqrt(2.f));
        }
    }
    // Beyond this distance the edge is fully on or off.
    float Spread() const { return kRange * sigma_; }
    float operator()(float distance) const {
        const float x = std::clamp(distance / sigma_, -kRange, kRange);
        // Maps [-3.5, 3.5] onto indices 0 to 512, nearest entry first: distance 0 gives 256. The
        // clamp above keeps the index inside the table.
        return table_[static_cast<size_t>((x / kRange + 1.f) * 0.5f * kSteps + 0.5f)];
    }

  private:
    static constexpr int kSteps = 512;
    static constexpr float kRange = 3.5f;
    float sigma_;
    std::array<float, kSteps + 1> table_{};
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fill

Painter::Fill Painter::Fill::Linear(Vector2 a, Vector2 b, std::vector<ColorStop> stops) {
    Fill f;
    f.kind_ = Kind::Linear;
    // Stops must be sorted by rising offset, because Sample takes the first and last as the ends
    // and searches forward between them.
    f.stops_ = std::move(stops);
    f.a_ = a;
    f.b_ = b;
    return f;
}

Painter::Fill Painter::Fill::Linear(Vector2 a, Vector2 b, Color from, Color to) {
    return Linear(a, b, {{0, from}, {1, to}});
}

Painter::Fill Painter::Fill::Vertical(float top, float bottom, Color topColor, Color bottomColor) {
    // Both ends share x = 0, which is what makes IsRowConstant() true and lets Draw look up one
    // colour per row.
    return Linear({0, top}, {0, bottom}, topColor, bottomColor);
}

Painter::Fill Painter::Fill::Horizontal(float left, float right, Color leftColor,
                                        Color rightColor) {
    return Linear({left, 0}, {right, 0}, leftColor, rightColor);
}

Painter::Fill Painter::Fill::Radial(Vector2 centre, float radius, std::vector<ColorStop> stops,
                                    float squash) {
    Fill f;
    f.kind_ = Kind::Radial;
    f.stops_ = std::move(stops);
    f.a_ = centre;
    // Offset divides by both radius and squash, so neither may be zero.
    f.radius_ = std::max(radius, 1e-4f);
    f.squash_ = std::max(squash, 1e-4f);
    return f;
}

Painter::Fill Painter::Fill::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    return Radial(centre, radius, {{0, inner}, {1, outer}});
}

float Painter::Fill::Offset(Vector2 p) const {
    switch (kind_) {
        case Kind::Solid:
            return 0.f;
        case Kind::Linear: {
            const Vector2 ab = b_ - a_;
            const float len2 = Dot(ab, ab);
            // Projects p onto the line from a to b: with a = (0, 0) and b = (10, 0), the point (5,
            // 7) gives 50 / 100 = 0.5. Points before a or after b give values outside [0, 1]. If a
            // equals b there is no direction, and 0 selects the first stop.
            return len2 > 0 ? Dot(p - a_, ab) / len2 : 0.f;
        }
        case Kind::Radial: {
            // Stretching y by 1 / squash turns the circles of equal offset into ellipses: a squash
            // of 0.5 makes them half as high as they are wide.
            const Vector2 d{p.x - a_.x, (p.y - a_.y) / squash_};
            return Length(d) / radius_;
        }
    }
    return 0.f;
}

bool Painter::Fill::IsRowConstant() const {
    // With equal x the projection depends on y alone. Draw relies on this when it samples a whole
    // row at x = 0.
    return kind_ == Kind::Solid || (kind_ == Kind::Linear && a_.x == b_.x);
}

// Stops are blended premultiplied, so a fade into a transparent stop never darkens.
Color Painter::Fill::Sample(float t) const {
    if (stops_.empty()) return Color::clear();
    if (t <= stops_.front().offset) return stops_.front().color;
    if (t >= stops_.back().offset) return stops_.back().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        const ColorStop& s1 = stops_[i];
        // Finds the first stop at or after t. Two stops with the same offset make a hard edge, and
        // exactly on it the earlier of the two wins.
        if (t > s1.offset) continue;
        const ColorStop& s0 = stops_[i - 1];
        const float span = s1.offset - s0.offset;
        const float k = span > 0 ? (t - s0.offset) / span : 1.f;
        const Color& c0 = s0.color;
        const Color& c1 = s1.color;
        const float a = c0.a + (c1.a - c0.a) * k;
        if (a <= 0) return Color::clear();
        auto channel = [&](float v0, float v1) {
            // Halfway from opaque white to clear, a is 0.5 and the channel is (1 + (0 - 1) * 0.5)
            // / 0.5 = 1, so the colour stays white while it fades. The division returns to
            // straight alpha, and the check on a above keeps it from dividing by zero.
            return (v0 * c0.a + (v1 * c1.a - v0 * c0.a) * k) / a;
        };
        return {channel(c0.r, c1.r), channel(c0.g, c1.g), channel(c0.b, c1.b), a};
    }
    return stops_.back().color;
}

// ---------------------------------------------------------------------------------------------
// Shape

Painter::Shape Painter::Shape::Rectangle(Rect r) {
    Shape s;
    s.kind_ = Kind::Rect;
    s.centre_ = {r.x + r.width / 2, r.y + r.height / 2};
    s.half_ = {r.width / 2, r.height / 2};
    return s;
}

Painter::Shape Painter::Shape::RoundedRect(Rect r, std::array<float, 4> radii) {
    Shape s = Rectangle(r);
    s.kind_ = Kind::RoundedRect;
    // A corner cannot be rounder than half the shorter side: a 20 x 10 rectangle asked for radius
    // 8 gets 5. Width and height must not be negative, since clamp needs its limits in order.
    const float limit = std::min(s.half_.x, s.half_.y);
    for (float& radius : radii) radius = std::clamp(radius, 0.f, limit);
    s.radii_ = radii;
    return s;
}

Painter::Shape Painter::Shape::RoundedRect(Rect r, float radius) {
    return RoundedRect(r, {radius, radius, radius, radius});
}

Painter::Shape Painter::Shape::Circle(Vector2 centre, float radius) {
    return Ellipse(centre, radius, radius);
}

Painter::Shape Painter::Shape::Ellipse(Vector2 centre, float rx, float ry) {
    Shape s;
    s.kind_ = Kind::Ellipse;
    s.centre_ = centre;
    // BaseDistance divides by both half axes, so they are kept above zero.
    s.half_ = {std::max(rx, 1e-4f), std::max(ry, 1e-4f)};
    return s;
}

Painter::Shape Painter::Shape::Ring(Vector2 centre, float radius, float width) {
    return Arc(centre, radius, width, 0, 360);
}

Painter::Shape Painter::Shape::Arc(Vector2 centre, float radius, float width, float startDeg,
                                   float sweepDeg) {
    Shape s;
    s.kind_ = Kind::Arc;
    s.centre_ = centre;
    s.radius_ = radius;
    s.width_ = width;
    if (sweepDeg < 0) {
        // A negative sweep is turned into a positive one from the other end: start 30 with sweep
        // -90 becomes start -60 with sweep 90, which the lines below move to 300.
        startDeg += sweepDeg;
        sweepDeg = -sweepDeg;
    }
    startDeg = std::fmod(startDeg, 360.f);
    if (startDeg < 0) startDeg += 360.f;
    s.start_ = startDeg * Mathf::Deg2Rad;
    // A sweep beyond a full turn adds nothing and is cut to 360 degrees.
    s.sweep_ = std::min(sweepDeg, 360.f) * Mathf::Deg2Rad;
    return s;
}

Painter::Shape Painter::Shape::Capsule(Vector2 a, Vector2 b, float width) {
    Shape s;
    s.kind_ = Kind::Capsule;
    s.points_ = {a, b};
    s.width_ = width;
    return s;
}

Painter::Shape Painter::Shape::Polygon(std::vector<Vector2> points, FillRule rule) {
    Shape s;
    s.kind_ = Kind::Polygon;
    s.points_ = std::move(points);
    s.rule_ = rule;
    return s;
}

Painter::Shape Painter::Shape::Polyline(std::vector<Vector2> points, float width) {
    Shape s;
    s.kind_ = Kind::Polyline;
    s.points_ = std::move(points);
    s.width_ = width;
    return s;
}

Painter::Shape Painter::Shape::Grown(float amount) const {
    Shape s = *this;
    // Steps are kept in call order and Distance applies them in that order, so Grown(2).Outline(4)
    // strokes the grown edge, while the reverse widens the stroke.
    s.edgeSteps_.push_back({false, amount});
    return s;
}

Painter::Shape Painter::Shape::Outline(float width) const {
    Shape s = *this;
    s.edgeSteps_.push_back({true, width});
    return s;
}

Painter::Shape Painter::Shape::Clipped(const Shape& clip) const {
    Shape s = *this;
    // The clip is held in painter space and is untouched by growing or outlining, before or after
    // this call. A second call replaces the first clip; to intersect several, clip the clip
    // itself.
    s.clip_ = std::make_shared<const Shape>(clip);
    return s;
}

Painter::Shape Painter::Shape::Translated(Vector2 delta) const {
    Shape s = *this;
    s.translation_ += delta;
    // Distance tests the clip with the unplaced point, so the clip has to be moved along. It is
    // replaced by a moved copy because other shapes may share the old one.
    if (clip_) s.clip_ = std::make_shared<const Shape>(clip_->Translated(delta));
    return s;
}

Painter::Shape Painter::Shape::Rotated(float degrees, Vector2 pivot) const {
    const float c = std::cos(degrees * Mathf::Deg2Rad);
    const float sn = std::sin(degrees * Mathf::Deg2Rad);
    Shape s = *this;
    // New placement: pivot + R (current placement - pivot).
    s.cos_ = c * cos_ - sn * sin_;
    // Adds the new angle to the one already there by the angle-sum formulas. The old values are
    // read from this object, so updating the copy's cosine first does no harm.
    s.sin_ = sn * cos_ + c * sin_;
    const Vector2 t = translation_ - pivot;
    // The pivot is in painter space, not in the shape's own frame. Since y runs down, positive
    // degrees turn clockwise: 90 degrees about the origin takes (1, 0) to (0, 1), which is below
    // it.
    s.translation_ = {pivot.x + c * t.x - sn * t.y, pivot.y + sn * t.x + c * t.y};
    if (clip_) s.clip_ = std::make_shared<const Shape>(clip_->Rotated(degrees, pivot));
    return s;
}

float Painter::Shape::Distance(Vector2 p) const {
    // Back into the shape's own frame: the placement is rigid, so distances carry over.
    Vector2 local = p - translation_;
    if (sin_ != 0.f || cos_ != 1.f) {
        // Applies the inverse rotation, which for a pure rotation is its transpose. Shapes that
        // were never rotated skip it.
        local = {cos_ * local.x + sin_ * local.y, -sin_ * local.x + cos_ * local.y};
    }
    float dist = BaseDistance(local);
    for (const EdgeStep& step : edgeSteps_) {
        // An outline folds the distance about the edge, so both sides within half the width become
        // negative. Growing subtracts, which moves the edge outwards, or inwards for a negative
        // amount.
        dist = step.outline ? std::abs(dist) - step.amount / 2 : dist - step.amount;
    }
    // The larger of two signed distances is negative only where both are, which is the
    // intersection.
    if (clip_) dist = std::max(dist, clip_->Distance(p));
    return dist;
}

float Painter::Shape::BaseDistance(Vector2 p) const {
    switch (kind_) {
        case Kind::Rect:
            return BoxDistance(p - centre_, half_);
        case Kind::RoundedRect: {
            const Vector2 q = p - centre_;
            // Corners in order top-left, top-right, bottom-right, bottom-left; y runs down.
            const int corner = q.y < 0 ? (q.x < 0 ? 0 : 1) : (q.x < 0 ? 3 : 2);
            const float r = radii_[corner];
            // The box is shrunk by the corner's radius and the result moved out again by the same
            // amount, which rounds the corner and leaves the straight sides in place.
            return BoxDistance(q, {half_.x - r, half_.y - r}) - r;
        }
        case Kind::Ellipse: {
            const Vector2 q = p - centre_;
            if (half_.x == half_.y) return Length(q) - half_.x;
            // A first-order estimate: the implicit value divided by its gradient length.
            const float k0 = Length({q.x / half_.x, q.y / half_.y});
            const float k1 = Length({q.x / (half_.x * half_.x), q.y / (half_.y * half_.y)});
            // The gradient vanishes at the centre, where the estimate would divide zero by zero.
            // The distance to the nearest side is used there.
            if (k1 <= 0) return -std::min(half_.x, half_.y);
            // For half axes 20 and 10 the point (30, 0) has k0 = 1.5 and k1 = 0.075, giving 1.5 *
            // 0.5 / 0.075 = 10, which is exact on an axis. Off the axes it is approximate.
            return k0 * (k0 - 1.f) / k1;
        }
        case Kind::Arc: {
            const Vector2 q = p - centre_;
            const float len = Length(q);
            // A full turn needs no angle test and has no ends. The small tolerance absorbs
            // rounding in the conversion to radians.
            if (sweep_ >= 2 * Mathf::PI - 1e-5f) return std::abs(len - radius_) - width_ / 2;
            float rel = AngleOf(q) - start_;
            // Handles sweeps that pass three o'clock: with start 300 and sweep 90 degrees, an
            // angle of 20 gives -280, then 80, and lies inside.
            if (rel < 0) rel += 2 * Mathf::PI;
            if (rel <= sweep_) return std::abs(len - radius_) - width_ / 2;
            const float end = start_ + sweep_;
            const Vector2 e0{std::cos(start_) * radius_, std::sin(start_) * radius_};
            const Vector2 e1{std::cos(end) * radius_, std::sin(end) * radius_};
            // Beyond the sweep the nearest part is one of the two end points of the centre line,
            // which gives the arc round caps.
            return std::min(Length(q - e0), Length(q - e1)) - width_ / 2;
        }
        case Kind::Capsule:
            return std::sqrt(SegmentDistanceSquared(p, points_[0], points_[1])) - width_ / 2;
        case Kind::Polyline: {
            // A single point has no segment and is drawn as a dot. With no points at all, best
            // keeps its huge start value and nothing is covered.
            if (points_.size() == 1) return Length(p - points_[0]) - width_ / 2;
            float best = std::numeric_limits<float>::max();
            for (size_t i = 1; i < points_.size(); ++i) {
                // Squared distances are compared so that one square root at the end is enough.
                best = std::min(best, SegmentDistanceSquared(p, points_[i - 1], points_[i]));
            }
            return std::sqrt(best) - width_ / 2;
        }
        case Kind::Polygon: {
            const size_t n = points_.size();
            if (n < 3) return std::numeric_limits<float>::max();
            float best = std::numeric_limits<float>::max();
            int winding = 0;
            int crossings = 0;
            // j trails i by one and starts at the last point, so the closing edge is included and
            // the caller need not repeat the first point.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vector2 a = points_[j];
                const Vector2 b = points_[i];
                best = std::min(best, SegmentDistanceSquared(p, a, b));
                // One end counts as on the line and the other does not, so a ray through a shared
                // vertex crosses it once, and horizontal edges are skipped.
                const bool upward = a.y <= p.y && b.y > p.y;
                const bool downward = b.y <= p.y && a.y > p.y;
                if (!upward && !downward) continue;
                // The sign tells on which side of the edge p lies. Together with the direction
                // tests below, only edges to the right of p are counted, like a ray cast towards
                // positive x.
                const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
                if (upward && side > 0) {
                    ++winding;
                    ++crossings;
                } else if (downward && side < 0) {
                    --winding;
                    ++crossings;
                }
            }
            // A region wound twice in the same direction has winding 2 and two crossings, so it is
            // filled by the winding test but is a hole under EvenOdd.
            const bool inside = rule_ == FillRule::EvenOdd ? (crossings & 1) != 0 : winding != 0;
            return inside ? -std::sqrt(best) : std::sqrt(best);
        }
    }
    return std::numeric_limits<float>::max();
}

Rect Painter::Shape::BaseBounds() const {
    switch (kind_) {
        case Kind::Rect:
        case Kind::RoundedRect:
        case Kind::Ellipse:
            return {centre_.x - half_.x, centre_.y - half_.y, 2 * half_.x, 2 * half_.y};
        case Kind::Arc: {
            const float r = radius_ + width_ / 2;
            // The box of the whole circle is used whatever the sweep. It may be larger than
            // needed, and the tile test discards the empty part cheaply.
            return {centre_.x - r, centre_.y - r, 2 * r, 2 * r};
        }
        case Kind::Capsule:
        case Kind::Polyline:
            return Inflate(BoundsOfPoints(points_), width_ / 2);
        case Kind::Polygon:
            return BoundsOfPoints(points_);
    }
    return {};
}

Rect Painter::Shape::Bounds() const {
    float margin = 0;
    for (const EdgeStep& step : edgeSteps_) {
        // Follows the steps to find how far the edge can move outwards: Grown(3).Outline(4) gives
        // 3 + 2 = 5. Shrinking does not take the margin below zero, so the box may be too large
        // but does not cut the shape.
        margin = step.outline ? margin + step.amount / 2 : std::max(0.f, margin + step.amount);
    }
    // The extra pixel leaves room for the soft edge, which reaches half a pixel beyond the shape.
    const Rect local = Inflate(BaseBounds(), margin + 1.f);
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMax(), local.yMin()},
                                {local.xMax(), local.yMax()},
                                {local.xMin(), local.yMax()}};
    std::vector<Vector2> placed;
    placed.reserve(4);
    for (const Vector2& c : corners) {
        // The shape may be rotated, so all four corners are placed and boxed again; two opposite
        // corners would not be enough.
        placed.push_back(Vector2{cos_ * c.x - sin_ * c.y, sin_ * c.x + cos_ * c.y} + translation_);
    }
    const Rect own = BoundsOfPoints(placed);
    if (!clip_) return own;
    const Rect other = clip_->Bounds();
    const float x0 = std::max(own.xMin(), other.xMin()), y0 = std::max(own.yMin(), other.yMin());
    const float x1 = std::min(own.xMax(), other.xMax()), y1 = std::min(own.yMax(), other.yMax());
    // The size is held at zero when the shape and its clip do not meet.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// ---------------------------------------------------------------------------------------------
// Painting

void Painter::BlendPixel(uint8_t* px, Color c, float coverage, BlendMode mode) {
    // Converts the colour on each call; the loops over a single colour convert it once beforehand
    // instead.
    Mix(px, ToPaint(c), coverage, mode);
}

void Painter::PixelRange(Rect r, int& x0, int& y0, int& x1, int& y1) const {
    // Rounds outwards so that partly covered pixels are included, then cuts to the image. A
    // rectangle outside the image can give an end below its start, which callers must treat as
    // empty.
    x0 = std::max(0, static_cast<int>(std::floor(r.xMin())));
    y0 = std::max(0, static_cast<int>(std::floor(r.yMin())));
    x1 = std::min(image_.width, static_cast<int>(std::ceil(r.xMax())));
    y1 = std::min(image_.height, static_cast<int>(std::ceil(r.yMax())));
}

void Painter::Clear(Color color) {
    const uint8_t px[4] = {
        static_cast<uint8_t>(ToByte(color.r)), static_cast<uint8_t>(ToByte(color.g)),
        static_cast<uint8_t>(ToByte(color.b)), static_cast<uint8_t>(ToByte(color.a))};
    // Overwrites alpha as well as colour, without blending.
    for (size_t i = 0; i + 3 < image_.rgba.size(); i += 4) std::copy(px, px + 4, &image_.rgba[i]);
}

void Painter::Draw(const Shape& shape, const Fill& fill, BlendMode mode, float opacity) {
    int x0, y0, x1, y1;
    PixelRange(shape.Bounds(), x0, y0, x1, y1);
    if (fill.IsRowConstant()) {
        // One colour per row, looked up once.
        std::vector<Paint> rows(static_cast<size_t>(std::max(0, y1 - y0)));
        for (int y = y0; y < y1; ++y) {
            // Any x would do, since the colour depends on y alone; y is taken at the pixel's
            // centre, as the coverage is.
            rows[static_cast<size_t>(y - y0)] = ToPaint(fill.At({0, y + 0.5f}));
        }
        Rasterize(shape, x0, y0, x1, y1, [&](int x, int y, int n, float cov) {
            MixRun(image_.Pixel(x, y), n, rows[static_cast<size_t>(y - y0)], cov * opacity, mode);
        });
        return;
    }
    // Gradients are looked up in a table over their offsets; finer than a byte per channel.
    constexpr int kSteps = 1024;
    // One entry more than kSteps, because offset 1 maps to index 1024.
    std::vector<Paint> table(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        table[static_cast<size_t>(i)] = ToPaint(fill.Sample(static_cast<float>(i) / kSteps));
    }
    Rasterize(shape, x0, y0, x1, y1, [&](int x, int y, int n, float cov) {
        uint8_t* px = image_.Pixel(x, y);
        for (int i = 0; i < n; ++i) {
            // The clamp gives pixels beyond the gradient's ends the end colours and keeps the
            // table index in range.
            const float t = std::clamp(fill.Offset({x + i + 0.5f, y + 0.5f}), 0.f, 1.f);
            Mix(px + 4 * i, table[static_cast<size_t>(t * kSteps + 0.5f)], cov * opacity, mode);
        }
    });
}

void Painter::FillRect(Rect r, const Fill& fill) {
    Draw(Shape::Rectangle(r), fill);
}

void Painter::FillRoundedRect(Rect r, float radius, const Fill& fill) {
    Draw(Shape::RoundedRect(r, radius), fill);
}

void Painter::FillCircle(Vector2 centre, float radius, const Fill& fill) {
    Draw(Shape::Circle(centre, radius), fill);
}

void Painter::FillEllipse(Vector2 centre, float rx, float ry, const Fill& fill) {
    Draw(Shape::Ellipse(centre, rx, ry), fill);
}

void Painter::FillRing(Vector2 centre, float radius, float width, const Fill& fill) {
    Draw(Shape::Ring(centre, radius, width), fill);
}

void Painter::FillArc(Vector2 centre, float radius, float width, float startDeg, float sweepDeg,
                      const Fill& fill) {
    Draw(Shape::Arc(centre, radius, width, startDeg, sweepDeg), fill);
}

void Painter::Line(Vector2 a, Vector2 b, float width, const Fill& fill) {
    Draw(Shape::Capsule(a, b, width), fill);
}

void Painter::FillPolygon(std::vector<Vector2> points, const Fill& fill, FillRule rule) {
    Draw(Shape::Polygon(std::move(points), rule), fill);
}

void Painter::StrokePolyline(std::vector<Vector2> points, float width, const Fill& fill) {
    // The whole line is one shape, so a translucent stroke does not darken where its segments
    // meet. Joins and ends come out round.
    Draw(Shape::Polyline(std::move(points), width), fill);
}

// ---------------------------------------------------------------------------------------------
// Shadows

// Three box passes each way approximate a Gaussian; edges repeat their last value.
void Painter::BoxBlur(Mask& mask, float blur) {
    if (blur <= 0 || mask.width == 0 || mask.height == 0) return;
    // Three boxes of half-width r have the variance of a Gaussian with r (r + 1) = blur^2.
    const int radius = std::max(
        1, static_cast<int>(std::lround((std::sqrt(4.f * blur * blur + 1.f) - 1.f) / 2.f)));
    // The window is 2 * radius + 1 samples wide: a blur of 4 gives radius 3.53, rounded to 4, and
    // so a window of 9.
    const float scale = 1.f / static_cast<float>(2 * radius + 1);
    const int w = mask.width, h = mask.height;
    // Room for radius samples on each side plus one, because the last slide of the window reads
    // index w + 2 * radius.
    std::vector<float> line(static_cast<size_t>(w + 2 * radius + 1));
    std::vector<float> sum(static_cast<size_t>(w));
    std::vector<float> out(mask.alpha.size());
    auto row = [&](int y) {
        // Clamping y repeats the first and last rows, as the padding does along rows. The data
        // pointer is fetched anew each time, which keeps this valid after the swap below.
        return mask.alpha.data() + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w;
    };
    for (int n = 0; n < 3; ++n) {
        // Along rows, in place through a padded copy of the row.
        for (int y = 0; y < h; ++y) {
            float* r = row(y);
            std::fill(line.begin(), line.begin() + radius, r[0]);
            std::copy(r, r + w, line.begin() + radius);
            std::fill(line.begin() + radius + w, line.end(), r[w - 1]);
            float s = 0;
            // The first window covers the padded samples centred on x = 0.
            for (int k = 0; k <= 2 * radius; ++k) s += line[static_cast<size_t>(k)];
            for (int x = 0; x < w; ++x) {
                r[x] = s * scale;
                // Slides the window by adding the sample that enters and taking away the one that
                // leaves, so the cost does not grow with the radius. It reads the copy because r
                // has already been overwritten up to x.
                s += line[static_cast<size_t>(x + 2 * radius + 1)] - line[static_cast<size_t>(x)];
            }
        }
        // Along columns, all columns at once so that the inner loop runs over a row.
        std::fill(sum.begin(), sum.end(), 0.f);
        for (int k = -radius; k <= radius; ++k) {
            const float* r = row(k);
            for (int x = 0; x < w; ++x) sum[static_cast<size_t>(x)] += r[x];
        }
        for (int y = 0; y < h; ++y) {
            float* o = out.data() + static_cast<size_t>(y) * w;
            const float* add = row(y + radius + 1);
            // Rows above y are still needed unblurred here, which is why results go to out instead
            // of back into the mask.
            const float* sub = row(y - radius);
            for (int x = 0; x < w; ++x) {
                o[x] = sum[static_cast<size_t>(x)] * scale;
                sum[static_cast<size_t>(x)] += add[x] - sub[x];
            }
        }
        // Makes the result the input of the next pass and keeps the old buffer as scratch space.
        mask.alpha.swap(out);
    }
}

void Painter::CompositeMask(const Mask& mask, Color color, BlendMode mode) {
    const Paint paint = ToPaint(color);
    // The mask may start left of or above the image, so the loops cover the overlap only and
    // subtract the mask's origin when reading.
    const int x0 = std::max(0, mask.x0);
    const int y0 = std::max(0, mask.y0);
    const int x1 = std::min(image_.width, mask.x0 + mask.width);
    const int y1 = std::min(image_.height, mask.y0 + mask.height);
    for (int y = y0; y < y1; ++y) {
        const float* row = mask.alpha.data() + static_cast<size_t>(y - mask.y0) * mask.width;
        for (int x = x0; x < x1; ++x) {
            const float a = row[x - mask.x0];
            if (a > 0.f) Mix(image_.Pixel(x, y), paint, a, mode);
        }
    }
}

void Painter::DropShadow(const Shape& shape, Vector2 offset, float blur, Color color) {
    const Shape moved = shape.Translated(offset);
    const SoftEdge soft(blur);
    int x0, y0, x1, y1;
    // The blur reaches 3.5 deviations beyond the edge, so a blur of 4 adds 14 pixels on each side.
    PixelRange(Inflate(moved.Bounds(), soft.Spread()), x0, y0, x1, y1);
    const Paint paint = ToPaint(color);
    RasterizeWith(moved, x0, y0, x1, y1, soft.Spread(), soft, [&](int x, int y, int n, float a) {
        // The area under the shape is painted too, so a drop shadow belongs before the shape it
        // falls from.
        MixRun(image_.Pixel(x, y), n, paint, a, BlendMode::Over);
    });
}

void Painter::DropShadow(const Image& source, int x, int y, Vector2 offset, float blur,
                         Color color) {
    // Leaves room for the blur to spread: for a blur of 4 the three passes reach 12 pixels and the
    // margin is 13.
    const int margin = static_cast<int>(std::ceil(3.f * blur)) + 1;
    // The offset is rounded to whole pixels because the mask is laid onto the image without
    // resampling.
    const int dx = static_cast<int>(std::lround(offset.x));
    const int dy = static_cast<int>(std::lround(offset.y));
    Mask mask;
    mask.x0 = x + dx - margin;
    mask.y0 = y + dy - margin;
    mask.width = source.width + 2 * margin;
    mask.height = source.height + 2 * margin;
    mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0.f);
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            // Only the source's alpha is taken; the shadow's colour comes from the color argument.
            mask.alpha[static_cast<size_t>(sy + margin) * mask.width + sx + margin] =
                source.Pixel(sx, sy)[3] * kInv255;
        }
    }
    BoxBlur(mask, blur);
    CompositeMask(mask, color, BlendMode::Over);
}

void Painter::InnerShadow(const Shape& shape, Vector2 offset, float blur, Color color) {
    // The blurred outside of the moved shape, seen only through the shape itself.
    const Shape moved = shape.Translated(offset);
    const SoftEdge soft(blur);
    int x0, y0, x1, y1;
    // The range comes from the unmoved shape, since nothing is painted outside it. The effect lies
    // on top, so the shape is filled first.
    PixelRange(shape.Bounds(), x0, y0, x1, y1);
    const Paint paint = ToPaint(color);
    // Deep inside the moved shape the shadow has faded out; a tile that far in is skipped.
    const float deep = soft.Spread() + 4.f;
    Rasterize(shape, x0, y0, x1, y1, [&](int x, int y, int n, float cov) {
        // No pixel of the run is farther than n / 2 from its centre, so if the centre is that much
        // deeper than deep, the whole run can be skipped after one distance. Short runs go
        // straight to the pixel loop.
        if (n > 4 && moved.Distance({x + n * 0.5f, y + 0.5f}) < -(deep + n * 0.5f)) return;
        uint8_t* px = image_.Pixel(x, y);
        for (int i = 0; i < n; ++i) {
            const float d = moved.Distance({x + i + 0.5f, y + 0.5f});
            if (d < -deep) continue;
            // The inverse of a drop shadow's coverage, limited to the shape. With an offset of (0,
            // 3) the moved shape leaves the top edge uncovered, and the shadow appears there.
            const float a = (1.f - soft(d)) * cov;
            if (a > 0) Mix(px + 4 * i, paint, a, BlendMode::Over);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Images

void Painter::Blit(const Image& source, int x, int y, float opacity, BlendMode mode) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    // Cut to the overlap of image and source, so negative positions work and tx - x stays within
    // the source.
    const int x1 = std::min(image_.width, x + source.width);
    const int y1 = std::min(image_.height, y + source.height);
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            const uint8_t* s = source.Pixel(tx - x, ty - y);
            if (s[3] == 0) continue;
            // Source bytes go into the Paint as they are, without a round trip through float
            // colours. Opacity takes the place of coverage.
            Mix(image_.Pixel(tx, ty), Paint{s[0], s[1], s[2], s[3] * kInv255}, opacity, mode);
        }
    }
}

void Painter::BlitScaled(const Image& source, Rect destination, float opacity) {
    // Both sizes are divisors below.
    if (source.Empty() || destination.width <= 0 || destination.height <= 0) return;
    const Shape area = Shape::Rectangle(destination);
    int x0, y0, x1, y1;
    PixelRange(destination, x0, y0, x1, y1);
    const float sx = source.width / destination.width;
    const float sy = source.height / destination.height;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            // A destination that starts or ends between pixels gets a partly covered border
            // instead of being snapped to the grid.
            const float edge = CoverageOf(area.Distance(p));
            if (edge <= 0) continue;
            // Maps pixel centre to pixel centre. Stretching 2 pixels to 4, target 0 gives 0.5 *
            // 0.5 - 0.5 = -0.25 and target 1 gives 0.25.
            const float u = (p.x - destination.x) * sx - 0.5f;
            const float v = (p.y - destination.y) * sy - 0.5f;
            const int u0 = static_cast<int>(std::floor(u));
            const int v0 = static_cast<int>(std::floor(v));
            const float fu = u - u0;
            const float fv = v - v0;
            // Premultiplied, so transparent neighbours do not bleed their colour in.
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the column and bit 1 the row of the four neighbours. Clamping
                // repeats the border, so at u = -0.25 both columns are column 0.
                const int cu = std::clamp(u0 + (k & 1), 0, source.width - 1);
                const int cv = std::clamp(v0 + (k >> 1), 0, source.height - 1);
                const float w = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                const uint8_t* s = source.Pixel(cu, cv);
                const float a = s[3] * kInv255 * w;
                acc[0] += s[0] * kInv255 * a;
                acc[1] += s[1] * kInv255 * a;
                acc[2] += s[2] * kInv255 * a;
                acc[3] += a;
            }
            // All neighbours are transparent, so there is no colour to recover and the division
            // below would be by zero.
            if (acc[3] <= 0) continue;
            const Color c{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
            // The sum is back in straight alpha here, as Mix expects, and its own alpha is
            // combined with edge coverage and opacity.
            BlendPixel(image_.Pixel(x, y), c, edge * opacity, BlendMode::Over);
        }
    }
}

}  // namespace platform
