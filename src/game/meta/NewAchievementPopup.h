#pragma once
// "new_achievement": tells the player a goal was reached. However it closes, the achievement list
// opens next, where the reward is claimed.
#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class NewAchievementPopup : public Quillon::Common::Popup {
  public:
    platform::Ref<platform::UI::Text> notifyText;

    // The claim button.
    void OnClickClaim();
    void OnHiding() override;
};
