#include "platform/backend/sdl/SdlWorldText.h"

#include <cmath>

#include "platform/backend/sdl/SdlText.h"

namespace platform {

void SdlWorldText::Draw(SdlText& text, SdlGeometryBatch& batch, const SpriteItem& item,
                        const Affine2D& worldToPixels, double now) {
    const Affine2D toPixels = worldToPixels * item.quad.toTarget;
    const float sx = std::sqrt(toPixels.a * toPixels.a + toPixels.b * toPixels.b);
    const float sy = std::sqrt(toPixels.c * toPixels.c + toPixels.d * toPixels.d);
    if (sx <= 0 || sy <= 0) return;
    TextData pixels = item.text;
    pixels.fontSize *= sy;
    pixels.outlineDistance = pixels.outlineDistance * sy;
    pixels.shadowDistance = pixels.shadowDistance * sy;
    pixels.wrap = false;
    // A box of no size at the anchor: the alignment alone places the block around the point.
    const Affine2D boxToLocal{1 / sx, 0, 0, -1 / sy, 0, 0, 0};
    text.Draw(batch, pixels, item.color, toPixels * boxToLocal, {0, 0}, now);
}

}  // namespace platform
