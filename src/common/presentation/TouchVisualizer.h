#pragma once
// A marker that follows the player's finger, fading in on touch-down and out on release.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

namespace Quillon::Common {

class TouchVisualizer : public ComponentBase {
  public:
    static constexpr float kFadeSeconds = 0.1f;

    platform::Ref<platform::SpriteRenderer> touchSpriteRenderer;
    bool fadeInOut = true;
    bool isDragging = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void OnTouchDown(platform::Vector2 screen);
    void OnTouchUp();
    void MoveTo(platform::Vector2 screen);
    void SetAlpha(float alpha);
    void Fade(float from, float to, bool hideAtEnd);
};

}  // namespace Quillon::Common
