/*
 * Works out the screen pixels per canvas unit, from a fixed factor or by comparing the screen with
 * the reference resolution.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace platform::UI {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1.f;
    // Sizes of zero or less would spoil the divisions and logarithms below.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1.f;
    }
    const float wRatio = static_cast<float>(screenWidth) / referenceResolution_.x;
    const float hRatio = static_cast<float>(screenHeight) / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(wRatio, hRatio);
        case ScreenMatchMode::Shrink:
            return std::max(wRatio, hRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps the same visual weight when the screen doubles either way.
    const float logW = std::log2(wRatio);
    const float logH = std::log2(hRatio);
    // With an 800 x 600 reference, a 1600 x 600 screen gives logarithms 1 and 0; a match of 0.5
    // blends them to 0.5, a factor of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match_));
}

}  // namespace platform::UI
