#pragma once
// The question about personalised ads. Its buttons are bound by the layout: agree and disagree
// answer through the consent manager, privacy opens the privacy policy, close hides it.
#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Quillon::Sdk {

class ConsentPopup : public Common::Popup {
  public:
    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::Text> text1;
    platform::Ref<platform::UI::Text> text2;
    platform::Ref<platform::UI::Text> text3;
    platform::Ref<platform::UI::Button> closeButton;
    platform::Ref<platform::UI::Button> privacyButton;
    platform::Ref<platform::UI::Button> agreeButton;
    platform::Ref<platform::UI::Button> disagreeButton;
};

}  // namespace Quillon::Sdk
