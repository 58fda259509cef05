#pragma once
// The overlay with the SDK's dialogs, above the game's popups and outside their registry. The
// back key closes its dialogs itself, the exit prompt only on a desktop (on a phone the key is
// what opened it); while one is open, or in the frame the key closed one, the key is the SDK's
// alone (see TakesBackKey). The modal panel is active while any dialog is on screen.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/services/ApplicationInfo.h"
#include "sdk/consent/ConsentPopup.h"
#include "sdk/dialogs/ExitGamePopup.h"
#include "sdk/dialogs/RateInStorePopup.h"
#include "sdk/dialogs/RatePopup.h"
#include "sdk/dialogs/SupportPopup.h"
#include "sdk/manager/ModalPanel.h"
#include "sdk/promotion/MoreGamesPopup.h"
#include "sdk/promotion/PromotionPopup.h"

namespace Quillon::Sdk {

class SdkCanvas : public Common::ComponentBase {
  public:
    platform::Ref<ModalPanel> modalPanel;
    platform::Ref<ConsentPopup> consentPopup;
    platform::Ref<ExitGamePopup> exitGamePopup;
    platform::Ref<RateInStorePopup> rateInStorePopup;
    platform::Ref<RatePopup> ratePopup;
    platform::Ref<SupportPopup> supportPopup;
    platform::Ref<MoreGamesPopup> moreGamesPopup;
    platform::Ref<PromotionPopup> promotionPopup;
    // Escape on the exit prompt answers no, as a desktop player expects.
    bool backKeyClosesExitPrompt = platform::ApplicationInfo::isDesktop();

    // The dialogs that exist, each with a short name for logs and state dumps.
    std::vector<std::pair<std::string, Common::Popup*>> NamedDialogs() const;
    // Names of the dialogs that are open, in the order above.
    std::vector<std::string> OpenDialogNames() const;
    // A dialog is open, or the back key closed one in this frame: the rest of the application
    // leaves this frame's back key alone.
    bool TakesBackKey() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    // All seven, null where the layout has none, in the order of NamedDialogs.
    std::array<Common::Popup*, 7> Dialogs() const;
    // Closes every open dialog that the back key may close; true when one was open.
    bool CloseOnBackKey();
    bool AnyDialogOnScreen() const;

    int64_t backKeyClosedFrame_ = -1;
    bool exitShownBefore_ = false;  // the exit prompt was open as the last frame ended
};

}  // namespace Quillon::Sdk
