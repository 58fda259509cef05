#pragma once
#include <optional>

#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

// Asks before something that cannot be undone. Yes closes it with cancelled false, no and the back
// key with cancelled true; the opener's closed callback acts on the answer.
class ConfirmPopup : public Quillon::Common::Popup {
  public:
    static constexpr const char* kId = "confirm";

    platform::Ref<platform::UI::Text> messageText;
    platform::Ref<platform::UI::Button> yesButton;
    platform::Ref<platform::UI::Button> noButton;

    void OnEventYes() { Hide(false); }
    void OnEventNo() { Hide(true); }
};
