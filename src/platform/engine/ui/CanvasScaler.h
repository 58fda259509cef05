#pragma once
// How big a root canvas's units are on the screen.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::UI {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    // ConstantPixelSize: screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    // ScaleWithScreenSize: the screen size the layout was made for.
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 size) { referenceResolution_ = size; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    // 0 follows the width, 1 the height, between them a blend in log2 space.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

  private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.f;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.f;
};

}  // namespace platform::UI
