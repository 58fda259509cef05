#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/CanvasScaler.h"

// Keeps the interface in a portrait frame: a window wider than 3:4 shows the game in its largest
// centred 3:4 area, so the canvas is scaled by that area's width and the frame is centred in it.
class AspectFrame : public Quillon::Common::ComponentBase {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kWidestAspect = 0.75f;  // width / height

    platform::Ref<platform::UI::CanvasScaler> scaler;

    // The canvas scale for a screen of that size.
    static float ScaleFor(int width, int height);
    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
