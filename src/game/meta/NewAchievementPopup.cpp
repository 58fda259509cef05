/*
 * Opens the achievement list from OnHiding, so the claim button only needs to hide the popup.
 */
#include "game/meta/NewAchievementPopup.h"

#include "common/framework/PopupManager.h"

void NewAchievementPopup::OnClickClaim() {
    Hide(false);
}

void NewAchievementPopup::OnHiding() {
    Popup::OnHiding();
    if (auto* popups = Quillon::Common::PopupManager::Instance()) popups->Show("achievement");
}
