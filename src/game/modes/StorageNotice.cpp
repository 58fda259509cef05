/*
 * Asks on each update whether progress can be stored and, the first time an open store refuses,
 * shows the notice once.
 */
#include "game/modes/StorageNotice.h"

#include "common/services/LocalizationManager.h"
#include "game/modes/NotifyPanel.h"
#include "platform/services/Preferences.h"

void StorageNotice::Update() {
    if (shown_ || !panel) return;
    platform::Preferences& prefs = platform::Preferences::Instance();
    // Preferences not yet open leave shown_ false, so the next update asks again.
    if (prefs.CanStore() || !prefs.IsOpen()) return;
    shown_ = true;
    auto* localization = Quillon::Common::LocalizationManager::Instance();
    panel->Show(localization ? localization->GetLocalizedText(kText) : kText, kShowSeconds);
}
