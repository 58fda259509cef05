/*
 * Paints the cell pictures of the board in layers, from a body at the bottom up to rims and glints
 * on top. TileRect gives the tile inside its cell, and u, a hundredth of the cell, scales strokes,
 * offsets and blurs so that a picture keeps its proportions at another size. Block is the base
 * that GreyBlock recolours pixel by pixel and LitBlock paints over, while the empty cell and the
 * overlays go through PaintedTile. BombItem places its parts on its own grid. A size of zero or
 * less ends before a painter is made.
 */
#include "game/scene/art/BlockArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scene/art/ArtColor.h"
#include "platform/engine/Painter.h"

using platform::Color;
using platform::Image;
using platform::Painter;
using platform::Rect;
using platform::Vector2;
using Fill = Painter::Fill;
using Shape = Painter::Shape;
using Blend = Painter::BlendMode;

namespace {

Rect Inset(Rect r, float left, float top, float right, float bottom) {
    return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

// The square a tile occupies inside its cell, leaving half the block gap on every side.
Rect TileRect(const Theme& theme, int size) {
    // Half the gap goes on each side so that neighbours make up a whole one: with a gap of 0.06
    // and a size of 100, m is 3, the tile is 94 wide and two adjoining tiles stand 6 apart.
    const float m = size * theme.blockGap / 2;
    return {m, m, size - 2 * m, size - 2 * m};
}

// A cell-sized picture: `paint(painter, tile, its rounded shape, a hundredth of the cell)`.
template <class Paint>
Image PaintedTile(const Theme& theme, int size, float radius, Paint paint) {
    Image image(size, size);
    if (size <= 0) return image;
    Painter p(image);
    const Rect cell = TileRect(theme, size);
    paint(p, cell, Shape::RoundedRect(cell, radius * cell.width), size / 100.f);
    return image;
}

// The top face of a tile with its shading; gloss and glints are clipped to the face.
void TileFace(Painter& p, Color color, int size, Rect face, float radius) {
    const float u = size / 100.f;
    const Shape shape = Shape::RoundedRect(face, radius);
    p.Draw(shape,
           Fill::Linear({0, face.yMin()}, {0, face.yMax()},
                        {{0, Lighter(color, 0.22f)}, {0.55f, color}, {1, Darker(color, 0.12f)}}));
    // Light from above: a bright rim along the top inner edge, a shaded band along the bottom.
    p.InnerShadow(shape, {0, 2.2f * u}, 1.6f * u, Color(1, 1, 1, 0.45f));
    // The negative offset moves the shade to the bottom edge, as the positive one above puts the
    // light at the top.
    p.InnerShadow(shape, {0, -2.5f * u}, 3.f * u, Darker(color, 0.55f).WithAlpha(0.45f));
    // Glassy gloss over the upper half.
    const Shape gloss = Shape::Ellipse({face.center().x, face.yMin() + face.height * 0.08f},
                                       face.width * 0.66f, face.height * 0.46f);
    // The ellipse is centred 8 percent down and reaches 46 percent further, so it ends at 54
    // percent of the face, just where the gradient does. It is wider than the face, 0.66 of the
    // width to either side, so without the clip it would spill over the bevel.
    p.Draw(gloss.Clipped(shape), Fill::Vertical(face.yMin(), face.yMin() + face.height * 0.54f,
                                                Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.06f)));
    // Light caught at the bottom of the gem.
    const Color glint = Lighter(color, 0.55f);
    const Vector2 low{face.center().x, face.yMax()};
    p.Draw(Shape::Ellipse(low, face.width * 0.55f, face.width * 0.3f).Clipped(shape),
           Fill::Radial(low, face.width * 0.55f,
                        {{0, glint.WithAlpha(0.4f)}, {1, glint.WithAlpha(0.f)}}, 0.55f));
}

void Specular(Painter& p, Rect face, float u) {
    const Vector2 at{face.xMin() + face.width * 0.2f, face.yMin() + face.height * 0.19f};
    const Shape streak = Shape::Ellipse(at, 8.f * u, 3.2f * u).Rotated(-38.f, at);
    p.Draw(streak, Fill::Radial(at, 8.f * u, Color(1, 1, 1, 0.85f), Color(1, 1, 1, 0.f)));
    p.FillCircle({at.x + 9.f * u, at.y - 5.f * u}, 1.5f * u, Color(1, 1, 1, 0.7f));
}

// A cut-gem bevel: four facets between the tile's edge and its face, lit from the top left.
void Bevel(Painter& p, Rect body, Rect face, Color color) {
    const Vector2 b0{body.xMin(), body.yMin()}, b1{body.xMax(), body.yMin()};
    const Vector2 b2{body.xMax(), body.yMax()}, b3{body.xMin(), body.yMax()};
    const Vector2 f0{face.xMin(), face.yMin()}, f1{face.xMax(), face.yMin()};
    const Vector2 f2{face.xMax(), face.yMax()}, f3{face.xMin(), face.yMax()};
    auto facet = [&](std::vector<Vector2> pts, Color from, Color to) {
        // The vertical extent is read before the points are moved into the polygon, as pts may be
        // empty afterwards.
        const Rect r{std::min({pts[0].x, pts[1].x, pts[2].x, pts[3].x}),
                     std::min({pts[0].y, pts[1].y, pts[2].y, pts[3].y}), 0, 0};
        const float y1 = std::max({pts[0].y, pts[1].y, pts[2].y, pts[3].y});
        // Atop colours what is already painted and leaves its coverage alone, so the facets' sharp
        // outer corners do not stick out past the rounded body. The body must therefore be drawn
        // first.
        p.Draw(Shape::Polygon(std::move(pts)), Fill::Vertical(r.y, y1, from, to), Blend::Atop);
    };
    facet({b0, b1, f1, f0}, Lighter(color, 0.55f), Lighter(color, 0.3f));
    facet({b0, f0, f3, b3}, Lighter(color, 0.18f), Darker(color, 0.12f));
    facet({b1, b2, f2, f1}, Darker(color, 0.08f), Darker(color, 0.3f));
    facet({b3, f3, f2, b2}, Darker(color, 0.32f), Darker(color, 0.5f));
}

void DrawTile(Painter& p, const Theme& theme, Color color, int size) {
    const float u = size / 100.f;
    const Rect body = TileRect(theme, size);
    const float radius = theme.blockRadius * body.width;
    const Shape bodyShape = Shape::RoundedRect(body, radius);
    p.Draw(bodyShape,
           Fill::Vertical(body.yMin(), body.yMax(), Lighter(color, 0.3f), Darker(color, 0.45f)));
    // The bottom inset is larger than the top one, which shows more of the dark facet below and
    // makes the tile look raised. At size 100 with a tile of 94, the face is 79 wide and 78 high.
    const Rect face = Inset(body, 7.5f * u, 5.f * u, 7.5f * u, 11.f * u);
    Bevel(p, body, face, color);
    TileFace(p, color, size, face, radius * 0.72f);
    Specular(p, face, u);
    // A thin glassy rim catching the light along the top edge.
    p.Draw(bodyShape.Grown(-0.7f * u).Outline(1.4f * u),
           Fill::Vertical(body.yMin(), body.yMin() + body.height * 0.45f, Color(1, 1, 1, 0.7f),
                          Color(1, 1, 1, 0.f)));
    p.Draw(bodyShape.Grown(-0.5f * u).Outline(1.f * u),
           Fill::Vertical(body.yMin() + body.height * 0.6f, body.yMax(), Color(0, 0, 0, 0.f),
                          Darker(color, 0.7f).WithAlpha(0.5f)));
}

}  // namespace

Image BlockArt::Block(Color color, int size) const {
    Image image(size, size);
    if (size <= 0) return image;
    Painter p(image);
    // Alpha in the requested colour is ignored, so a faint colour still gives a solid tile.
    DrawTile(p, theme_, color.WithAlpha(1.f), size);
    return image;
}

Image BlockArt::GreyBlock(int size) const {
    Image image = Block(theme_.greyBase, size);
    // The tile is shaded in colour first and then flattened to its luma, which guarantees equal
    // channels. Writing the bound as i + 3 keeps an empty buffer from wrapping the unsigned size.
    // Alpha is skipped, so the soft edges survive.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const Color c{image.rgba[i] / 255.f, image.rgba[i + 1] / 255.f, image.rgba[i + 2] / 255.f};
        // Adding 0.5 before the cast rounds to nearest instead of down: a pure red pixel gives
        // 0.2126 * 255 + 0.5 = 54.7, stored as 54.
        const auto y = static_cast<uint8_t>(std::clamp(Luma(c), 0.f, 1.f) * 255.f + 0.5f);
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = y;
    }
    return image;
}

Image BlockArt::LitBlock(Color color, int size) const {
    Image image = Block(Lighter(color, 0.12f), size);
    if (size <= 0) return image;
    Painter p(image);
    const float u = size / 100.f;
    const Rect body = TileRect(theme_, size);
    const Shape bodyShape = Shape::RoundedRect(body, theme_.blockRadius * body.width);
    // The white is weakest at 60 percent of the radius and strongest at the rim. The radius of
    // 0.72 of the width just passes the 0.707 at which a square's corners lie, so the last stop
    // lands outside the tile.
    p.Draw(
        bodyShape,
        Fill::Radial(
            body.center(), body.width * 0.72f,
            {{0, Color(1, 1, 1, 0.22f)}, {0.6f, Color(1, 1, 1, 0.05f)}, {1, Color(1, 1, 1, 0.3f)}}),
        Blend::Atop);
    p.InnerShadow(bodyShape, {0, 0}, 3.f * u, theme_.highlight.WithAlpha(0.9f));
    return image;
}

Image BlockArt::EmptyCell(int size) const {
    return PaintedTile(
        theme_, size, theme_.cellRadius, [&](Painter& p, Rect cell, const Shape& shape, float u) {
            // Dark at the top and lighter at the bottom, the reverse of a raised block, so the
            // cell reads as a hollow.
            const Color c = theme_.cellRecess;
            p.Draw(shape,
                   Fill::Vertical(cell.yMin(), cell.yMax(), Darker(c, 0.3f), Lighter(c, 0.03f)));
            // Sunk into the board: shade under the top edge, a faint lit lip at the bottom.
            p.InnerShadow(shape, {0, 3.5f * u}, 3.5f * u, Color(0.01f, 0.01f, 0.06f, 0.6f));
            p.Draw(shape.Grown(-0.6f * u).Outline(1.2f * u),
                   Fill::Vertical(cell.yMin() + cell.height * 0.5f, cell.yMax(),
                                  Color(1, 1, 1, 0.f), Color(1, 1, 1, 0.12f)));
        });
}

Image BlockArt::LineHighlight(int size) const {
    return PaintedTile(theme_, size, theme_.blockRadius,
                       [&](Painter& p, Rect cell, const Shape& shape, float u) {
                           const Color h = theme_.highlight;
                           // Translucent in the middle so the lit block beneath shows; bright
                           // towards the rim.
                           p.Draw(shape, Fill::Radial(cell.center(), cell.width * 0.7f,
                                                      {{0, h.WithAlpha(0.1f)},
                                                       {0.6f, h.WithAlpha(0.2f)},
                                                       {1, h.WithAlpha(0.5f)}}));
                           p.InnerShadow(shape, {0, 0}, 4.f * u, h.WithAlpha(0.85f));
                           p.Draw(shape.Grown(-1.f * u).Outline(2.f * u), Color(1, 1, 1, 0.9f));
                       });
}

Image BlockArt::HintOverlay(int size) const {
    return PaintedTile(
        theme_, size, theme_.blockRadius, [&](Painter& p, Rect cell, const Shape& shape, float u) {
            const Color h = theme_.hint;
            const Shape frame = shape.Grown(-3.5f * u).Outline(4.5f * u);
            p.Draw(shape, h.WithAlpha(0.16f));
            p.InnerShadow(shape, {0, 0}, 6.f * u, h.WithAlpha(0.55f));
            // With no offset the drop shadow is an even halo around the frame; it goes down first
            // so that the crisp frame lies on top.
            p.DropShadow(frame, {0, 0}, 2.f * u, h.WithAlpha(0.9f));
            p.Draw(frame, Fill::Vertical(cell.yMin(), cell.yMax(), Lighter(h, 0.6f), h));
        });
}

Image BlockArt::GhostFrame(int size) const {
    return PaintedTile(theme_, size, theme_.blockRadius,
                       [&](Painter& p, Rect, const Shape& shape, float u) {
                           const Shape frame = shape.Grown(-4.f * u).Outline(5.5f * u);
                           const Color white = Color::white();
                           p.InnerShadow(shape, {0, 0}, 9.f * u, white.WithAlpha(0.45f));
                           p.DropShadow(frame, {0, 0}, 3.f * u, Color::Hex(0x1A1450, 0.55f));
                           p.Draw(frame, white.WithAlpha(0.95f));
                       });
}

Image BlockArt::BombItem(int size) const {
    Image image(size, size);
    if (size <= 0) return image;
    Painter p(image);
    const float u = size / 100.f;
    // Positions below are given on a 100-unit grid: at size 50, at(48, 56) is the pixel (24, 28).
    auto at = [u](float x, float y) { return Vector2{x * u, y * u}; };
    const Color body = theme_.bombBody;
    const Vector2 c = at(48, 56);
    const float r = 32 * u;
    p.DropShadow(Shape::Circle(c, r), {0, 2.5f * u}, 2.5f * u, theme_.shadow);
    // The cap and the fuse, behind the sphere's rim.
    const Vector2 capAt = at(69, 33);
    p.Draw(
        Shape::RoundedRect({capAt.x - 9 * u, capAt.y - 6 * u, 18 * u, 12 * u}, 2.5f * u)
            .Rotated(-45, capAt),
        Fill::Vertical(capAt.y - 9 * u, capAt.y + 9 * u, Lighter(body, 0.45f), Darker(body, 0.3f)));
    p.StrokePolyline({at(72, 29), at(77, 22), at(83, 19), at(86, 13)}, 4.f * u,
                     Color::Hex(0xE8C48A));
    // The gradient's centre sits up and left of the sphere's own, (38, 44) against (48, 56), which
    // makes a flat disc look round and lit from there. Drawn after the cap, the sphere hides the
    // cap's inner end.
    p.Draw(Shape::Circle(c, r),
           Fill::Radial(at(38, 44), 44 * u,
                        {{0, Lighter(body, 0.5f)}, {0.45f, body}, {1, Darker(body, 0.6f)}}));
    p.InnerShadow(Shape::Circle(c, r), {-2.5f * u, -2.5f * u}, 2.f * u,
                  Lighter(theme_.spark, 0.3f).WithAlpha(0.35f));
    const Vector2 shine = at(35, 42);
    p.Draw(Shape::Ellipse(shine, 9 * u, 5 * u).Rotated(-40, shine),
           Fill::Radial(shine, 9 * u, Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)));
    // The spark: a warm glow with a white-hot star in it.
    const Vector2 s = at(87, 12);
    p.FillCircle(s, 11 * u,
                 Fill::Radial(s, 11 * u, theme_.spark.WithAlpha(0.9f), theme_.spark.WithAlpha(0)));
    std::vector<Vector2> star;
    // Ten corners, 36 degrees apart, alternate between radius 8 and 3 and give five points.
    // Starting a quarter turn back puts the first one straight up, since y grows downwards: i = 0
    // lies 8 units above s.
    for (int i = 0; i < 10; ++i) {
        const float a = i * platform::Mathf::PI / 5 - platform::Mathf::PI / 2;
        const float rr = (i % 2 == 0 ? 8.f : 3.f) * u;
        star.push_back({s.x + std::cos(a) * rr, s.y + std::sin(a) * rr});
    }
    p.FillPolygon(star, Fill::Radial(s, 8 * u, Color(1, 1, 1), Lighter(theme_.spark, 0.4f)));
    return image;
}
