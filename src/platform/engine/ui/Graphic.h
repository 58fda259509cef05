#pragma once
// Something a canvas draws: the base of Image and Text. Its rectangle is its transform's; the
// colour drawn is color x the transition tint x rendererAlpha x the inherited CanvasGroup alpha.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::UI {

class Canvas;

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Whether the pointer can hit this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // The nearest canvas at or above the object; null outside any canvas.
    Canvas* canvas() const;
    Transform& rectTransform() const { return transform(); }

    // A colour multiplier used by selectable transitions, faded over `duration` seconds of
    // unscaled time.
    void CrossFadeColor(Color target, float duration);
    Color tint() const { return tint_; }
    // A visibility multiplier (a toggle's check mark uses it), separate from the colour.
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float alpha) { rendererAlpha_ = alpha; }
    // color x tint x rendererAlpha, before CanvasGroup alpha.
    Color drawColor() const;

    // True when the screen point lies inside the rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

    void Awake() override;
    void Update() override;

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    float tintElapsed_ = 0;
    float tintDuration_ = 0;
    float rendererAlpha_ = 1.f;
};

}  // namespace platform::UI
