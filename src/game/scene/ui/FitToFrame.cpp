/*
 * Fits content into this object's rectangle with one uniform scale, then gives spare height to
 * `stretch`.
 */
#include "game/scene/ui/FitToFrame.h"

#include <algorithm>

#include "platform/engine/Transform.h"

float FitToFrame::ScaleFor(platform::Vector2 extent, platform::Vector2 frame, float margin,
                           float maxScale) {
    float scale = maxScale;
    if (extent.x > 0) scale = std::min(scale, (frame.x - 2 * margin) / extent.x);
    if (extent.y > 0) scale = std::min(scale, (frame.y - 2 * margin) / extent.y);
    // The floor keeps the scale positive when the margins take up the whole frame.
    return std::max(0.1f, scale);
}

void FitToFrame::Apply() {
    const platform::Rect r = transform().rect();
    const float s = ScaleFor(extent, {r.width, r.height}, margin, maxScale);
    if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1});
    if (!stretch) return;
    const platform::Vector2 size = stretch->sizeDelta();
    // Divided by the scale because the child is scaled too: 1000 units free at 0.5 allow a height
    // of 2000.
    const float height = std::max(extent.y, (r.height - 2 * margin) / s);
    if (size.y != height) stretch->SetSizeDelta({size.x, height});
}
