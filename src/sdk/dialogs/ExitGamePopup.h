#pragma once
// The exit prompt of the back key on the home screen, with a small panel of promoted apps. The
// layout binds yes to quitting and the more-games button to the more-games dialog.
#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "sdk/promotion/PromotionPanel.h"

namespace Quillon::Sdk {

class ExitGamePopup : public Common::Popup {
  public:
    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::Button> moreGamesButton;
    platform::Ref<platform::UI::Button> yesButton;
    platform::Ref<platform::UI::Button> noButton;
    platform::Ref<PromotionPanel> promotionPanel;
};

}  // namespace Quillon::Sdk
