#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Toggle.h"

// The click sound of a button or a toggle, played as the pointer goes down on a control that can
// be used. A disabled control stays silent.
class SoundButton : public Quillon::Common::ComponentBase,
                    public platform::UI::IPointerDownHandler {
  public:
    platform::Ref<platform::UI::Button> button;
    platform::Ref<platform::UI::Toggle> toggle;

    // Gives `button` its click sound; returns it, for use around the call that makes it.
    static platform::UI::Button* On(platform::UI::Button* button);

    void Start() override;
    void OnPointerDown(platform::UI::PointerEventData& data) override;
};
