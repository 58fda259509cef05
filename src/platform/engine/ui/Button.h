#pragma once
// A control that runs onClick when tapped.
#include "platform/engine/Event.h"
#include "platform/engine/ui/Selectable.h"

namespace platform::UI {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks from code (keyboard, automation); nothing when the button cannot be used.
    void Press();
};

}  // namespace platform::UI
