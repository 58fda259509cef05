#pragma once
// Asks whether to rate the game in the store; the layout binds yes to the store page.
#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Quillon::Sdk {

class RateInStorePopup : public Common::Popup {
  public:
    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::Text> text;
    platform::Ref<platform::UI::Button> yesButton;
    platform::Ref<platform::UI::Button> noButton;
};

}  // namespace Quillon::Sdk
