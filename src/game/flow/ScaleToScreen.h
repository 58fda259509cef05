#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/CanvasScaler.h"

// Keeps an interface element scaled to its canvas's reference height: when the screen's size
// changes, the element's scale becomes reference height / its own height, once, on the next frame.
class ScaleToScreen : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::CanvasScaler> scaler;
    platform::Vector2 lastResolution;  // screen pixels when last read

    void RefreshScale();

    void Start() override;
    void Update() override;
};
