#pragma once
// Makes its toggles exclusive: at most one is on; with allowSwitchOff false, exactly one once any
// is on.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::UI {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns the first registered toggle on when none is and switching off is not allowed.
    void EnsureValidState();

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    int toggleCount() const;

    void Start() override;

  private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform::UI
