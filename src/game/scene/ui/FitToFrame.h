#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// Scales a popup's card (with its ribbon) down to fit the window's frame: a landscape window's
// frame is much shorter than the portrait screens the cards are drawn for. Scales up only to
// `maxScale` (a screen's stack of controls fills a tall phone).
class FitToFrame : public Quillon::Common::ComponentBase {
  public:
    // What the content needs, centred on this rectangle, in reference units.
    platform::Vector2 extent{0, 0};
    // Kept free between the content and the frame's edges.
    float margin = 24;
    float maxScale = 1;
    // A child laid out by anchors whose height grows with what the frame has left over once
    // scaled (never below `extent`), so that a tall phone spreads it out rather than leaving a
    // band empty.
    platform::Ref<platform::Transform> stretch;

    // The scale that fits `extent` into a frame of that size.
    static float ScaleFor(platform::Vector2 extent, platform::Vector2 frame, float margin,
                          float maxScale = 1);
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
