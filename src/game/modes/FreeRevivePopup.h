#pragma once
#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// "free_revive": tells the player that the middle of the board is cleared for free (and, when a
// bomb ended the game, that it went off), and closes itself a second later; whoever opened it
// starts the clearing from its closed callback.
class FreeRevivePopup : public Quillon::Common::Popup {
  public:
    static constexpr float kShowSeconds = 1;

    platform::Ref<platform::UI::Text> notifyText;
    platform::Ref<platform::UI::Text> bombNotifyText;  // shown instead after a blast

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    void OnHiding() override;
};
