#pragma once
#include <optional>

#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class AccessibilityManager;

// The ways to play, opened from the settings: the colour-safe look, reduced motion and the text
// size, each a button that shows its state and changes it.
class AccessPopup : public Quillon::Common::Popup {
  public:
    platform::Ref<AccessibilityManager> access;
    platform::Ref<platform::UI::Text> colourSafeText;
    platform::Ref<platform::UI::Text> reducedMotionText;
    platform::Ref<platform::UI::Text> textScaleText;

    void OnEventColourSafe();
    void OnEventReducedMotion();
    void OnEventTextScale();

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;

  private:
    void ShowStates();
};
