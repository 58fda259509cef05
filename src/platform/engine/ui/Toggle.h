#pragma once
// An on/off control. Its `graphic` (a check mark) shows while it is on. In a ToggleGroup, turning
// one on turns the others off.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace platform::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace platform::UI
