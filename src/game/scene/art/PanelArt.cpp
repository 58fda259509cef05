/*
 * Paints the backdrop and the frames of the interface from theme colours, with measures scaled to
 * the requested size. Each picture method makes its own image, hands it back at once if it is
 * empty, and otherwise paints from back to front: a shadow where there is one, then the body, then
 * rims and highlights, since later layers cover earlier ones. The theme is only read, so the
 * methods share no changing state and may be called in any order.
 */
#include "game/scene/art/PanelArt.h"

#include <algorithm>
#include <cmath>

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

Rect Padded(int width, int height, float pad) {
    return {pad, pad, width - 2 * pad, height - 2 * pad};
}

float ShortSide(Rect r) {
    return std::min(r.width, r.height);
}

// A horizontal fade in from transparent and out again, for strips that end softly.
Fill FadedEnds(float left, float right, Color color, float fade) {
    return Fill::Linear(
        {left, 0}, {right, 0},
        {{0, color.WithAlpha(0)}, {fade, color}, {1 - fade, color}, {1, color.WithAlpha(0)}});
}

}  // namespace

// Margin left around a panel for its shadow: 3% of the short side, so 9 pixels for 400 x 300, and
// at least 2.
int PanelArt::ShadowPad(int width, int height) {
    return std::max(2, static_cast<int>(std::lround(std::min(width, height) * 0.03f)));
}

Image PanelArt::Background(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    p.FillRect({0, 0, w, h}, Fill::Vertical(0, h, theme_.backgroundTop, theme_.backgroundBottom));
    // A soft light from above the board and a darker fall-off into the corners.
    const Color glow = theme_.backgroundGlow;
    p.FillRect({0, 0, w, h}, Fill::Radial({w * 0.5f, h * 0.18f}, std::max(w, h) * 0.6f,
                                          {{0, glow}, {1, glow.WithAlpha(0)}}, 0.9f));
    // Faint tiles drifting across the backdrop echo the blocks; their places follow a fixed
    // low-discrepancy sequence so the backdrop is the same on every start.
    const float unit = std::min(w, h);
    // Each step adds a fixed fraction and keeps the part below 1: tile 0 sits at (0.13, 0.31) of
    // the picture, tile 1 at about (0.75, 0.065). Sides vary from 6% to 11% of the short side and
    // tilts from -20 to 20 degrees.
    for (int i = 0; i < 14; ++i) {
        const float fx = std::fmod(0.13f + i * 0.618034f, 1.f);
        const float fy = std::fmod(0.31f + i * 0.754878f, 1.f);
        const float side = unit * (0.06f + 0.05f * std::fmod(i * 0.381966f, 1.f));
        const platform::Vector2 at{fx * w, fy * h};
        const Shape tile =
            Shape::RoundedRect({at.x - side / 2, at.y - side / 2, side, side}, side * 0.24f)
                .Rotated(-20.f + 40.f * std::fmod(i * 0.2718f, 1.f), at);
        p.Draw(tile, Color(1, 1, 1, 0.035f));
        p.Draw(tile.Grown(-side * 0.04f).Outline(std::max(1.f, side * 0.04f)),
               Color(1, 1, 1, 0.05f));
    }
    // Painted after the tiles so that it darkens them too; the middle stays clear out to 55% of
    // the radius.
    const Color corner = Darker(theme_.backgroundBottom, 0.5f);
    p.FillRect({0, 0, w, h},
               Fill::Radial({w * 0.5f, h * 0.5f}, std::max(w, h) * 0.75f,
                            {{0.55f, corner.WithAlpha(0)}, {1, corner.WithAlpha(0.55f)}},
                            h / std::max(w, 1.f)));
    return image;
}

Image PanelArt::BoardPanel(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const float pad = static_cast<float>(ShadowPad(width, height));
    const Rect body = Padded(width, height, pad);
    const Shape shape = Shape::RoundedRect(body, theme_.boardRadius * ShortSide(body));
    p.DropShadow(shape, {0, pad * 0.35f}, pad * 0.4f, theme_.shadow);
    p.Draw(shape,
           Fill::Vertical(body.yMin(), body.yMax(), theme_.boardPanelTop, theme_.boardPanelBottom));
    p.InnerShadow(shape, {0, pad * 0.25f}, pad * 0.35f, Color(0, 0, 0.05f, 0.45f));
    const float rim = std::max(1.5f, pad * 0.12f);
    // The outline straddles its path, so the shape is first shrunk by half the rim to bring the
    // stroke's outer side onto the panel's edge.
    p.Draw(shape.Grown(-rim / 2).Outline(rim),
           Fill::Vertical(body.yMin(), body.yMax(), theme_.boardPanelRim,
                          theme_.boardPanelRim.WithAlpha(theme_.boardPanelRim.a * 0.3f)));
    return image;
}

Image PanelArt::PopupPanel(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const float pad = static_cast<float>(ShadowPad(width, height));
    const Rect body = Padded(width, height, pad);
    const Shape shape = Shape::RoundedRect(body, theme_.popupRadius * ShortSide(body));
    const float border = std::max(2.f, ShortSide(body) * 0.014f);
    p.DropShadow(shape, {0, pad * 0.45f}, pad * 0.45f, Color(0.02f, 0.02f, 0.1f, 0.55f));
    p.Draw(shape, Fill::Vertical(body.yMin(), body.yMax(), Lighter(theme_.popupBorder, 0.5f),
                                 theme_.popupBorder));
    // The border is what remains visible of the full shape once this smaller one covers it: 7
    // pixels on each side when the body's short side is 500.
    const Shape inner = shape.Grown(-border);
    p.Draw(inner, Fill::Vertical(body.yMin(), body.yMax(), theme_.popupTop, theme_.popupBottom));
    // The offset points upwards, so the shade gathers along the bottom edge; in BoardPanel it
    // points down and darkens the top.
    p.InnerShadow(inner, {0, -border}, border * 1.5f,
                  Darker(theme_.popupBottom, 0.15f).WithAlpha(0.6f));
    return image;
}

Image PanelArt::Ribbon(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float pad = std::max(1.f, h * 0.06f);
    // The bottom margin is wider because the shadows fall downwards. For height 100 the ribbon
    // runs from 6 to 90.4; the band ends at about 73.5 and the tails start at 22.9, so they hang
    // below it.
    const float top = pad, bottom = h - pad * 1.6f, hh = bottom - top;
    const Color c = theme_.ribbon;
    const float bandL = w * 0.1f, bandR = w * 0.9f, tailW = w * 0.11f;
    const float bandBottom = top + hh * 0.8f, tailTop = top + hh * 0.2f;
    for (int side = 0; side < 2; ++side) {
        // Mirror the left tail for the right one.
        auto X = [&](float x) { return side == 0 ? x : w - x; };
        // The tails reach under the band, to 0.177 of the width where the band begins at 0.1; the
        // band is painted after both and hides their inner ends.
        const float outer = pad, inner = bandL + tailW * 0.7f;
        // The last point lies inwards at half height and cuts the notch in the tail's end.
        const std::vector<Vector2> tail = {{X(outer), tailTop},
                                           {X(inner), tailTop},
                                           {X(inner), bottom},
                                           {X(outer), bottom},
                                           {X(outer + tailW * 0.45f), (tailTop + bottom) / 2}};
        p.DropShadow(Shape::Polygon(tail), {0, pad * 0.6f}, pad * 0.6f, theme_.shadow);
        p.FillPolygon(tail, Fill::Vertical(tailTop, bottom, Darker(c, 0.18f), Darker(c, 0.32f)));
        // This darker triangle below the band reads as the ribbon folding back behind it.
        p.FillPolygon({{X(bandL), bandBottom}, {X(inner), bandBottom}, {X(inner), bottom}},
                      Darker(c, 0.6f));
    }
    const Rect band{bandL, top, bandR - bandL, bandBottom - top};
    const Shape shape = Shape::RoundedRect(band, band.height * 0.12f);
    p.DropShadow(shape, {0, pad * 0.6f}, pad * 0.6f, theme_.shadow);
    p.Draw(shape, Fill::Linear({0, band.yMin()}, {0, band.yMax()},
                               {{0, Lighter(c, 0.25f)}, {0.5f, c}, {1, Darker(c, 0.15f)}}));
    // Atop paints only over existing ink, so the square-cornered gloss adds nothing where the
    // picture is still empty.
    p.Draw(Shape::Rectangle({band.x, band.y, band.width, band.height * 0.45f}),
           Fill::Vertical(band.y, band.y + band.height * 0.45f, Color(1, 1, 1, 0.28f),
                          Color(1, 1, 1, 0.06f)),
           Blend::Atop);
    // Stitched seams along both long edges.
    const float inset = band.height * 0.12f, seam = std::max(1.f, band.height * 0.035f);
    for (float y : {band.yMin() + inset, band.yMax() - inset}) {
        p.Draw(
            Shape::Capsule({band.xMin() + inset * 1.5f, y}, {band.xMax() - inset * 1.5f, y}, seam),
            Color(1, 1, 1, 0.35f));
    }
    return image;
}

Image PanelArt::NoticeStrip(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float line = std::max(1.5f, h * 0.04f);
    // The body leaves out the rows of the two edge lines, so their partly transparent colour does
    // not mix with it.
    p.FillRect({0, line, w, h - 2 * line}, FadedEnds(0, w, theme_.noticeStrip, 0.22f));
    const Color edge = Lighter(theme_.backgroundGlow, 0.5f).WithAlpha(0.8f);
    p.FillRect({0, 0, w, line}, FadedEnds(0, w, edge, 0.3f));
    p.FillRect({0, h - line, w, line}, FadedEnds(0, w, edge, 0.3f));
    return image;
}

Image PanelArt::ProgressTrack(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const Rect r{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const Shape shape = Shape::RoundedRect(r, theme_.progressRadius * ShortSide(r));
    const Color c = theme_.progressTrack;
    p.Draw(shape, Fill::Vertical(0, r.height, Darker(c, 0.3f), Lighter(c, 0.06f)));
    p.InnerShadow(shape, {0, r.height * 0.12f}, r.height * 0.1f, Color(0, 0, 0, 0.6f));
    // The gradient is transparent down to half height, so only the lower rim catches light; with
    // the dark top this makes the track look sunken.
    p.Draw(shape.Grown(-0.75f).Outline(1.5f),
           Fill::Vertical(r.height * 0.5f, r.height, Color(1, 1, 1, 0), Color(1, 1, 1, 0.18f)));
    return image;
}

Image PanelArt::ProgressFill(int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    // Sits inside a track of the same size, leaving the track's rim showing.
    const float inset = std::max(1.f, height * 0.14f);
    const Rect r{inset, inset, width - 2 * inset, height - 2 * inset};
    const Shape shape = Shape::RoundedRect(r, theme_.progressRadius * ShortSide(r));
    const Color c = theme_.progressFill;
    p.Draw(shape, Fill::Linear({0, r.yMin()}, {0, r.yMax()},
                               {{0, Lighter(c, 0.35f)}, {0.5f, c}, {1, Darker(c, 0.3f)}}));
    // Diagonal stripes, the classic sign of a bar that moves.
    const float step = r.height * 1.2f;
    for (float x = r.xMin() - r.height; x < r.xMax(); x += step) {
        // A stripe's top edge is shifted right by the bar's height, a 45-degree lean, which is why
        // the first begins one height before the bar; otherwise the upper left corner would stay
        // bare. Stripe and gap each take half a step, and Atop trims the stripes to the bar's
        // rounded ends.
        p.Draw(Shape::Polygon({{x, r.yMax()},
                               {x + step * 0.5f, r.yMax()},
                               {x + step * 0.5f + r.height, r.yMin()},
                               {x + r.height, r.yMin()}}),
               Color(1, 1, 1, 0.12f), Blend::Atop);
    }
    const float gh = r.height * 0.32f;
    p.Draw(Shape::RoundedRect(
               {r.x + r.height * 0.35f, r.y + r.height * 0.12f, r.width - r.height * 0.7f, gh},
               gh / 2),
           Fill::Vertical(r.y, r.y + r.height * 0.5f, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0.1f)),
           Blend::Atop);
    return image;
}

Image PanelArt::Badge(int size) const {
    Image image(size, size);
    if (image.Empty()) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    // Raised by 2% to make room for the shadow: at size 100 the white disc runs from 4 to 92.
    const Vector2 c{s / 2, s / 2 - s * 0.02f};
    const float r = s * 0.44f;
    p.DropShadow(Shape::Circle(c, r), {0, s * 0.03f}, s * 0.025f, theme_.shadow);
    p.FillCircle(c, r, Fill::Vertical(c.y - r, c.y + r, Color(1, 1, 1), Color::Hex(0xE4E6FF)));
    // The coloured disc has 80% of the white one's radius, leaving a white ring 8.8 pixels wide at
    // size 100.
    const float ir = r * 0.8f;
    const Color b = theme_.badge;
    p.FillCircle(c, ir, Fill::Vertical(c.y - ir, c.y + ir, Lighter(b, 0.2f), Darker(b, 0.2f)));
    // The gloss spans 0.87 to 0.03 of the inner radius above the centre, so it stays within the
    // upper half of the coloured disc.
    p.FillEllipse({c.x, c.y - ir * 0.45f}, ir * 0.7f, ir * 0.42f,
                  Fill::Vertical(c.y - ir, c.y, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.05f)));
    return image;
}
