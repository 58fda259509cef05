#pragma once
// Icon pictures: square, `size` pixels a side, a white glyph on transparent, centred.
#include "game/scene/art/IconKind.h"
#include "platform/engine/Image.h"

class IconArt {
  public:
    static platform::Image Icon(IconKind kind, int size);
    // The same glyph over a soft dark shadow, for icons laid on bright buttons; the glyph is a
    // little smaller so that the shadow stays inside the picture.
    static platform::Image IconWithShadow(IconKind kind, int size);
};
