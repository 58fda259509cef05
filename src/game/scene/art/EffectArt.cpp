/*
 * Paints the soft dots, twinkles and timer rings used for effects, centred in their squares.
 * Particle and Sparkle are plain white and take nothing from the theme, so a tint can colour them
 * freely. CountdownRing and CountdownTrack work from the same two constants, which makes them line
 * up when one is laid over the other at equal size. An empty image is returned unpainted.
 */
#include "game/scene/art/EffectArt.h"

#include <cmath>
#include <vector>

#include "game/scene/art/ArtColor.h"
#include "platform/engine/Painter.h"

using platform::Color;
using platform::Image;
using platform::Painter;
using platform::Vector2;
using Fill = Painter::Fill;
using Shape = Painter::Shape;
using Blend = Painter::BlendMode;

Image EffectArt::Particle(int size) const {
    Image image(size, size);
    if (image.Empty()) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    // Alpha falls from a bright core, 0.9 at 22 percent to 0.32 at 55, and reaches zero at the
    // edge so that no outline shows.
    p.FillCircle({s / 2, s / 2}, s / 2,
                 Fill::Radial({s / 2, s / 2}, s / 2,
                              {{0, Color(1, 1, 1, 1)},
                               {0.22f, Color(1, 1, 1, 0.9f)},
                               {0.55f, Color(1, 1, 1, 0.32f)},
                               {1, Color(1, 1, 1, 0)}}));
    return image;
}

Image EffectArt::Sparkle(int size) const {
    Image image(size, size);
    if (image.Empty()) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    const Vector2 c{s / 2, s / 2};
    p.FillCircle(c, s * 0.32f,
                 Fill::Radial(c, s * 0.32f, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0)));
    std::vector<Vector2> star;
    // Eight corners at 45 degree steps alternate between a long and a short radius, giving four
    // thin points; the first faces up because y grows downwards.
    for (int i = 0; i < 8; ++i) {
        const float a = i * platform::Mathf::PI / 4 - platform::Mathf::PI / 2;
        const float r = (i % 2 == 0) ? s * 0.48f : s * 0.09f;
        star.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    p.FillPolygon(star, Fill::Radial(c, s * 0.48f, Color(1, 1, 1, 1), Color(1, 1, 1, 0.6f)));
    return image;
}

Image EffectArt::CountdownRing(int size) const {
    Image image(size, size);
    if (image.Empty()) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    const Vector2 c{s / 2, s / 2};
    const float r = s * RING_RADIUS, w = s * RING_WIDTH;
    const Color k = theme_.countdown;
    const Shape ring = Shape::Ring(c, r, w);
    p.Draw(ring, Fill::Vertical(c.y - r - w, c.y + r + w, Lighter(k, 0.35f), Darker(k, 0.2f)));
    // Glassy: light along the ring's outer top, shade along its inner edge.
    p.InnerShadow(ring, {0, w * 0.18f}, w * 0.12f, Color(1, 1, 1, 0.55f));
    p.InnerShadow(ring, {0, -w * 0.18f}, w * 0.15f, Darker(k, 0.5f).WithAlpha(0.5f));
    return image;
}

Image EffectArt::CountdownTrack(int size) const {
    Image image(size, size);
    if (image.Empty()) return image;
    Painter p(image);
    const float s = static_cast<float>(size);
    const Vector2 c{s / 2, s / 2};
    const float r = s * RING_RADIUS, w = s * RING_WIDTH;
    // A quarter thicker than the ring on the same centre line: at size 100 the ring covers radii
    // 33.5 to 46.5 and the track about 31.9 to 48.1, so a dark border shows on both sides.
    const Shape ring = Shape::Ring(c, r, w * 1.25f);
    p.Draw(ring, theme_.progressTrack.WithAlpha(0.85f));
    p.InnerShadow(ring, {0, w * 0.15f}, w * 0.15f, Color(0, 0, 0, 0.6f));
    return image;
}
