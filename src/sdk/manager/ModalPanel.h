#pragma once
// A full-window panel under the SDK's dialogs that takes presses and releases and does nothing
// with them, so that nothing beneath it can be touched while it is active.
#include "common/framework/ComponentBase.h"
#include "platform/engine/ui/EventHandlers.h"

namespace Quillon::Sdk {

class ModalPanel : public Common::ComponentBase,
                   public platform::UI::IPointerDownHandler,
                   public platform::UI::IPointerUpHandler {
  public:
    void OnPointerDown(platform::UI::PointerEventData& data) override;
    void OnPointerUp(platform::UI::PointerEventData& data) override;
};

}  // namespace Quillon::Sdk
