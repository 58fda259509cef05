/*
 * Draws raised buttons, wide or round, in the colour that the style maps to. Both kinds work out a
 * face that leaves room below it, hand it to RaisedButton for shadow, lip and face, and lay a
 * gloss over the upper half. Vertical lengths follow the button's height, or its size when round,
 * so the proportions hold at different sizes. An empty image is returned before any painting.
 */
#include "game/scene/art/ButtonArt.h"

#include <algorithm>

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

// Face and lip of a raised button; `face` is the shape at rest, the lip the same shape lowered.
void RaisedButton(Painter& p, const Theme& theme, const Shape& face, Rect box, float lip, Color c) {
    const float h = box.height;
    const Shape lipShape = face.Translated({0, lip});
    // Order matters here: the shadow goes under the lip, and the face then covers the lip except
    // for the strip it leaves showing below.
    p.DropShadow(lipShape, {0, lip * 0.5f}, lip * 0.7f, theme.shadow);
    p.Draw(lipShape,
           Fill::Vertical(box.yMin() + lip, box.yMax() + lip, Darker(c, 0.35f), Darker(c, 0.55f)));
    p.Draw(face, Fill::Linear({0, box.yMin()}, {0, box.yMax()},
                              {{0, Lighter(c, 0.3f)}, {0.55f, c}, {1, Darker(c, 0.1f)}}));
    p.InnerShadow(face, {0, h * 0.05f}, h * 0.03f, Color(1, 1, 1, 0.45f));
    p.InnerShadow(face, {0, -h * 0.06f}, h * 0.05f, Darker(c, 0.45f).WithAlpha(0.45f));
}

}  // namespace

Color ButtonArt::ColorOf(ButtonStyle style) const {
    switch (style) {
        case ButtonStyle::Primary:
            return theme_.buttonPrimary;
        case ButtonStyle::Secondary:
            return theme_.buttonSecondary;
        case ButtonStyle::Round:
            return theme_.buttonRound;
        case ButtonStyle::Accent:
            return theme_.buttonAccent;
        case ButtonStyle::Disabled:
            return theme_.buttonDisabled;
    }
    // Reached for a value that is no named style, such as one cast from an integer.
    return theme_.buttonPrimary;
}

Image ButtonArt::Button(ButtonStyle style, int width, int height) const {
    Image image(width, height);
    if (image.Empty()) return image;
    Painter p(image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float pad = std::max(1.f, h * 0.05f), lip = h * 0.08f;
    // For a height of 100, pad is 5 and lip 8, so the face is 77.2 high and ends at 82.2, the lip
    // ends at 90.2 and the rest takes the shadow.
    const Rect face{pad, pad, w - 2 * pad, h - 2 * pad - lip * 1.6f};
    const float radius = theme_.buttonRadius * face.height;
    const Shape shape = Shape::RoundedRect(face, radius);
    const Color c = ColorOf(style);
    RaisedButton(p, theme_, shape, face, lip, c);
    // A soft gloss band across the upper half, kept clear of the rounded ends.
    const float gh = face.height * 0.4f;
    const Rect gloss{face.x + radius * 0.5f, face.y + face.height * 0.07f, face.width - radius, gh};
    p.Draw(Shape::RoundedRect(gloss, gh / 2),
           Fill::Vertical(gloss.yMin(), gloss.yMax(), Color(1, 1, 1, 0.42f), Color(1, 1, 1, 0.04f)),
           Blend::Atop);
    return image;
}

Image ButtonArt::RoundButton(ButtonStyle style, int size) const {
    Image image(size, size);
    if (image.Empty()) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    const float pad = std::max(1.f, s * 0.05f), lip = s * 0.07f;
    // At size 100 the radius is (100 - 10 - 11.2) / 2 = 39.4 and the centre lies at 44.4, above
    // the middle, to make room for the lip.
    const float r = (s - 2 * pad - lip * 1.6f) / 2;
    const Vector2 c{s / 2, pad + r};
    const Rect box{c.x - r, c.y - r, 2 * r, 2 * r};
    const Color color = ColorOf(style);
    RaisedButton(p, theme_, Shape::Circle(c, r), box, lip, color);
    p.Draw(Shape::Ellipse({c.x, c.y - r * 0.42f}, r * 0.66f, r * 0.42f),
           Fill::Vertical(c.y - r, c.y, Color(1, 1, 1, 0.42f), Color(1, 1, 1, 0.04f)), Blend::Atop);
    return image;
}
