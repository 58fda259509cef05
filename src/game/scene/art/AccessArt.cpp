/*
 * Paints block and highlight pictures that can be told apart without relying on hue, and the ring
 * that shows keyboard focus. The block variants start from ArtFactory's ordinary picture in a safe
 * colour and add a mark chosen by piece id, with stripes as well when the block is lit. Measures
 * are fractions of the picture's size, so the patterns keep their proportions at any cell size.
 * Pictures are taken to be square, and a size of zero or less skips the extra drawing.
 */
#include "game/scene/art/AccessArt.h"

#include <vector>

#include "platform/engine/Painter.h"

using namespace platform;
using Shape = Painter::Shape;

namespace {
const Color kInk{0.07f, 0.07f, 0.14f, 0.9f};
const Color kHalo{1, 1, 1, 0.85f};

// The mark of template `id`, centred on `c`, `r` its reach; the shapes of one mark.
std::vector<Shape> MarkShapes(int id, Vector2 c, float r) {
    const float w = r * 0.42f;  // stroke
    // Maps mark coordinates, roughly -1 to 1, to pixels: in a 48 pixel picture the centre is 24
    // and r is 9.6, so x 0.8 lands at 31.68.
    auto at = [c, r](float x, float y) { return Vector2{c.x + x * r, c.y + y * r}; };
    auto bar = [&](float x0, float y0, float x1, float y1) {
        return Shape::Capsule(at(x0, y0), at(x1, y1), w);
    };
    auto dot = [&](float x, float y, float k) { return Shape::Circle(at(x, y), r * k); };
    // Numbers from 18 up share the default mark, so raising kMarkCount past the cases written here
    // would give several pieces the same one.
    switch (id % AccessArt::kMarkCount) {
        case 0:
            return {dot(0, 0, 0.5f)};
        case 1:
            return {Shape::Ring(c, r * 0.72f, w)};
        case 2:
            return {bar(-0.8f, 0, 0.8f, 0)};
        case 3:
            return {bar(0, -0.8f, 0, 0.8f)};
        case 4:
            return {bar(-0.8f, 0, 0.8f, 0), bar(0, -0.8f, 0, 0.8f)};
        case 5:
            return {bar(-0.65f, -0.65f, 0.65f, 0.65f), bar(-0.65f, 0.65f, 0.65f, -0.65f)};
        case 6:
            return {Shape::Polygon({at(0, -0.9f), at(0.9f, 0), at(0, 0.9f), at(-0.9f, 0)})};
        case 7:
            return {
                Shape::Rectangle({c.x - r * 0.7f, c.y - r * 0.7f, r * 1.4f, r * 1.4f}).Outline(w)};
        case 8:  // a triangle pointing up (y runs down in the picture)
            return {Shape::Polygon({at(0, -0.85f), at(0.85f, 0.7f), at(-0.85f, 0.7f)})};
        case 9:
            return {Shape::Polygon({at(0, 0.85f), at(0.85f, -0.7f), at(-0.85f, -0.7f)})};
        case 10:
            return {dot(-0.55f, 0, 0.36f), dot(0.55f, 0, 0.36f)};
        case 11:
            return {dot(0, -0.55f, 0.36f), dot(0, 0.55f, 0.36f)};
        case 12:
            // As y runs down, this bar rises to the right and the next case falls.
            return {bar(-0.7f, 0.7f, 0.7f, -0.7f)};
        case 13:
            return {bar(-0.7f, -0.7f, 0.7f, 0.7f)};
        case 14:
            return {bar(-0.8f, -0.42f, 0.8f, -0.42f), bar(-0.8f, 0.42f, 0.8f, 0.42f)};
        case 15:
            return {bar(-0.42f, -0.8f, -0.42f, 0.8f), bar(0.42f, -0.8f, 0.42f, 0.8f)};
        case 16:
            return {Shape::Rectangle({c.x - r * 0.5f, c.y - r * 0.5f, r, r})};
        case 17:
            return {
                Shape::Polygon({at(0, -0.9f), at(0.9f, 0), at(0, 0.9f), at(-0.9f, 0)}).Outline(w)};
        default:
            return {dot(-0.62f, 0.62f, 0.3f), dot(0, 0, 0.3f), dot(0.62f, -0.62f, 0.3f)};
    }
}
}  // namespace

void AccessArt::DrawMark(Image& image, int pieceId) {
    Painter p(image);
    const float size = static_cast<float>(image.width);
    const Vector2 c{size * 0.5f, size * 0.5f};
    const float r = size * 0.2f;
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again: -1 becomes the last mark, kMarkCount - 1.
    const int id = ((pieceId % kMarkCount) + kMarkCount) % kMarkCount;
    const std::vector<Shape> shapes = MarkShapes(id, c, r);
    // A light halo under dark ink reads on every block colour, and in grey.
    for (const Shape& s : shapes) p.Draw(s.Grown(size * 0.025f), kHalo);
    // Ink waits until every halo is down. In one loop, the halo of a cross's second bar would cut
    // through the ink of its first.
    for (const Shape& s : shapes) p.Draw(s, kInk);
}

void AccessArt::DrawStripes(Image& image, float alpha) {
    Painter p(image);
    const float size = static_cast<float>(image.width);
    const float gap = size * 0.22f;
    const Shape tile = Shape::Rectangle({0, 0, size, size});
    // Each stripe runs from the bottom edge to the top, moving right by a full width. Starting at
    // -size is what covers the upper left half; starting at 0 would leave it bare. Atop blending
    // keeps the picture's own alpha, so transparent gaps round the block stay transparent.
    for (float k = -size; k < size; k += gap) {
        p.Draw(Shape::Capsule({k, size}, {k + size, 0}, size * 0.06f).Clipped(tile),
               Color(1, 1, 1, alpha), Painter::BlendMode::Atop);
    }
}

Image AccessArt::MarkedBlock(const ArtFactory& art, int pieceId, int size) {
    Image image = art.Block(art.theme().SafeBlockColor(pieceId), size);
    if (size > 0) DrawMark(image, pieceId);
    return image;
}

Image AccessArt::MarkedLitBlock(const ArtFactory& art, int pieceId, int size) {
    Image image = art.LitBlock(art.theme().SafeBlockColor(pieceId), size);
    if (size <= 0) return image;
    // Stripes go on before the mark, so that they do not cross it.
    DrawStripes(image, 0.35f);
    DrawMark(image, pieceId);
    return image;
}

Image AccessArt::StripedHighlight(const ArtFactory& art, int size) {
    Image image = art.LineHighlight(size);
    if (size <= 0) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    // The inset is the theme's block gap, scaled to this size, on all four sides; stripes and rim
    // both follow the resulting tile.
    const float inset = s * art.theme().blockGap;
    const Shape tile = Shape::RoundedRect({inset, inset, s - 2 * inset, s - 2 * inset}, s * 0.18f);
    // Stripes over the whole cell and a dark rim inside the light one: a pattern, not a hue.
    for (float k = -s; k < s; k += s * 0.25f) {
        p.Draw(Shape::Capsule({k, s}, {k + s, 0}, s * 0.07f).Clipped(tile), Color(1, 1, 1, 0.55f));
    }
    // Drawn last, so the stripes do not break the rim. Shrinking the tile first places the rim
    // inside its edge.
    p.Draw(tile.Grown(-s * 0.06f).Outline(s * 0.04f), kInk);
    return image;
}

Image AccessArt::FocusRing(int size, int border) {
    Image image(size, size);
    if (size <= 0) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    const float b = static_cast<float>(border);
    // Insets the ring by a fifth of the border: size 48 with border 12 gives a square of 43.2
    // starting at 2.4, with corner radius 8.4.
    const Rect r{b * 0.2f, b * 0.2f, s - b * 0.4f, s - b * 0.4f};
    const float radius = b * 0.7f;
    // Yellow between two dark edges: it shows on the white cards and on the night backdrop.
    p.Draw(Shape::RoundedRect(r, radius).Grown(-b * 0.28f).Outline(b * 0.56f),
           Color(0.05f, 0.05f, 0.12f, 0.95f));
    // Same centre line as the dark stroke but narrower, so it must come second. With border 12 the
    // dark stroke is 6.72 wide and the yellow 3.84, leaving 1.44 dark on each side.
    p.Draw(Shape::RoundedRect(r, radius).Grown(-b * 0.28f).Outline(b * 0.32f),
           Color::Hex(0xFFD400));
    return image;
}
