/*
 * Paints an icon at the requested size; the shadowed variant renders the plain icon smaller and
 * lays it over its own shadow.
 */
#include "game/scene/art/IconArt.h"

#include <algorithm>
#include <cmath>

#include "game/scene/art/GameGlyphs.h"
#include "game/scene/art/GlyphPen.h"
#include "game/scene/art/InterfaceGlyphs.h"
#include "platform/engine/Painter.h"

using platform::Color;
using platform::Image;
using platform::Painter;

Image IconArt::Icon(IconKind kind, int size) {
    Image image(size, size);
    if (image.Empty()) return image;
    GlyphPen pen(image, Color::white());
    if (!DrawInterfaceGlyph(kind, pen)) DrawGameGlyph(kind, pen);
    return image;
}

Image IconArt::IconWithShadow(IconKind kind, int size) {
    Image image(size, size);
    if (image.Empty()) return image;
    const int glyphSize = std::max(1, static_cast<int>(std::lround(size * 0.88f)));
    const Image glyph = Icon(kind, glyphSize);
    // For size 100 the glyph is 88 wide, centred at 6 and then lifted by 2, which leaves more room
    // below for the shadow.
    const int at = (size - glyphSize) / 2;
    Painter p(image);
    p.DropShadow(glyph, at, at - size / 50, {0, size * 0.035f}, size * 0.02f,
                 Color(0.03f, 0.02f, 0.15f, 0.45f));
    p.Blit(glyph, at, at - size / 50);
    return image;
}
