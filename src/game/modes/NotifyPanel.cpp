/*
 * Shows a message on a strip that widens from nothing, and puts it away after a delay. The other
 * ways to show a notice end in Show(text, seconds), which starts HideLater as a coroutine.
 */
#include "game/modes/NotifyPanel.h"

#include "common/services/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

using namespace platform;

void NotifyPanel::Show(const std::string& text) {
    Show(text, hideAfterSeconds);
}

void NotifyPanel::Show(const std::string& text, float seconds) {
    if (notifyText) notifyText->SetText(text);
    gameObject().SetActive(true);
    if (background) {
        background->gameObject().SetActive(true);
        Transform& strip = background->transform();
        const Vector3 scale = strip.localScale();
        strip.SetLocalScale({0, scale.y, scale.z});
        // Tweens left on the strip by an earlier notice are ended first, so that two do not drive
        // its scale at once.
        Tweens::Kill(&background->gameObject());
        Tweens::Scale(strip, {1, scale.y, scale.z}, 0.1f);
    }
    StartCoroutine(HideLater(seconds));
}

void NotifyPanel::ShowAdsIsLoading() {
    // The key is itself readable text, shown as it is when there is no localization manager.
    const std::string key = "Ads is Loading, please try later";
    auto* localization = Quillon::Common::LocalizationManager::Instance();
    Show(localization ? localization->GetLocalizedText(key) : key);
}

Routine NotifyPanel::HideLater(float seconds) {
    co_await WaitForSeconds(seconds);
    if (background) background->gameObject().SetActive(false);
    gameObject().SetActive(false);
}
