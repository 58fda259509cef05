/*
 * Decides whether a mode's rule still has to be shown, and if so puts the popup between the play
 * button and the game. The preference entry per mode is the only memory of it.
 */
#include "game/menus/ModeIntroPopup.h"

#include "common/framework/PopupManager.h"
#include "platform/services/Preferences.h"

using Quillon::Common::PopupManager;

bool ModeIntroPopup::IsDue(GameMode mode) {
    const auto index = static_cast<size_t>(mode);
    if (index >= kShownKeys.size() || kShownKeys[index][0] == '\0') return false;
    return platform::Preferences::Instance().GetInt(kShownKeys[index], 0) == 0;
}

// True means the popup now holds `play`, so the caller must not start the game itself.
bool ModeIntroPopup::OfferBeforePlay(GameMode mode, std::function<void()> play) {
    if (!IsDue(mode) || !PopupManager::Exists()) return false;
    auto* popup = dynamic_cast<ModeIntroPopup*>(PopupManager::Instance()->GetPopupById(kId));
    if (!popup) return false;
    popup->Show(mode, std::move(play));
    return true;
}

void ModeIntroPopup::Show(GameMode mode, std::function<void()> play) {
    const auto index = static_cast<size_t>(mode);
    for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i]) rules[i]->SetActive(i == index);
    }
    // Stored on showing, not on playing, so a cancelled popup counts as shown too.
    platform::Preferences::Instance().SetInt(kShownKeys[index], 1);
    PopupManager::Instance()->Show(
        kId, std::nullopt,
        [play = std::move(play)](bool cancelled, const std::optional<Quillon::Common::PopupData>&) {
            if (!cancelled && play) play();
        });
}
