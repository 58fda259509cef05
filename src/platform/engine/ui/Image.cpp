/*
 * Works out the sizes an image is drawn with: the rectangle its sprite covers and the thickness of
 * its nine-slice borders. Both sizes and borders in sprite pixels are divided by pixelsPerUnit to
 * get local units.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/Transform.h"
#include "platform/engine/ui/Canvas.h"

namespace platform::UI {

float Image::pixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : Canvas::kReferencePixelsPerUnit;
    // A sprite with twice the reference density and a multiplier of 1 gives 2, so 64 sprite pixels
    // span 32 units.
    return spritePpu / Canvas::kReferencePixelsPerUnit * pixelsPerUnitMultiplier_;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    const float ppu = pixelsPerUnit();
    Transform& t = transform();
    // With the anchors together, the size delta is the whole size.
    t.SetAnchorMax(t.anchorMin());
    t.SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

Rect Image::drawRect() const {
    Rect r = transform().rect();
    const bool keepsAspect = type_ == ImageType::Simple || type_ == ImageType::Filled;
    if (!preserveAspect_ || !keepsAspect || !sprite_ || sprite_->rect().height <= 0 ||
        r.height <= 0) {
        return r;
    }
    const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = transform().pivot();
    // The side that has room to spare shrinks, and the pivot shares out the gap. A square sprite
    // in a 200 x 100 rectangle becomes 100 wide, moved right by 50 with pivot 0.5.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

SpriteBorder Image::localBorder() const {
    if (!sprite_) return {};
    const float ppu = pixelsPerUnit();
    const SpriteBorder b = sprite_->border();
    SpriteBorder out{b.left / ppu, b.bottom / ppu, b.right / ppu, b.top / ppu};
    const Rect r = transform().rect();
    // Borders wider than the rectangle shrink together, so the corners never overlap.
    const float w = out.left + out.right;
    if (w > r.width && w > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each.
        const float k = r.width / w;
        out.left *= k;
        out.right *= k;
    }
    const float h = out.bottom + out.top;
    if (h > r.height && h > 0) {
        const float k = r.height / h;
        out.bottom *= k;
        out.top *= k;
    }
    return out;
}

}  // namespace platform::UI
