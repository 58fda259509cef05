#pragma once
#include <optional>

#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Toggle.h"

// The mode selection: one toggle per game mode and one for the daily challenge, in one toggle
// group. The choice goes straight to the game manager, so the home screen follows it at once.
class SelectModePopup : public Quillon::Common::Popup {
  public:
    platform::Ref<platform::UI::Toggle> classicModeToggle;
    platform::Ref<platform::UI::Toggle> timedModeToggle;
    platform::Ref<platform::UI::Toggle> bombModeToggle;
    platform::Ref<platform::UI::Toggle> dailyToggle;

    // Turns on the toggle of the game manager's mode.
    void Refresh();
    // Handler of all the toggles; the value is not used.
    void OnModeValueChanged(bool value);

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
};
