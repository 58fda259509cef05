/*
 * Fills one list entry from an AppInfo, and can be refilled with another app later, as
 * MoreGamesPopup does when it scrolls. OnDisable drops the icon subscription but keeps the app, so
 * that OnEnable can bind it again.
 */
#include "sdk/promotion/MoreGamesAppItem.h"

#include "common/services/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "sdk/promotion/AppLink.h"

namespace Quillon::Sdk {

void MoreGamesAppItem::SetAppInfo(std::shared_ptr<AppInfo> app) {
    appInfo = std::move(app);
    iconBinding_.Bind(icon.get(), appInfo);
    // A null app has already ended the old binding, but the texts and ribbons stay as they were.
    if (!appInfo) return;
    if (nameText) nameText->SetText(appInfo->name);
    if (description) description->SetText(appInfo->description);
    const int style = appInfo->bannerStyle;
    if (banner1) banner1->gameObject().SetActive(style == 1);
    if (banner2) banner2->gameObject().SetActive(style == 2);
    if (status) {
        // Labels such as "New" or "Hot" have translations; any other shows as it came.
        status->SetText(
            Common::LocalizationManager::Exists()
                ? Common::LocalizationManager::Instance()->GetLocalizedText(appInfo->status)
                : appInfo->status);
        status->SetColor(style == 1 ? color1 : style == 2 ? color2 : defaultColor);
    }
}

void MoreGamesAppItem::OpenAppLink() {
    AppLink::Open(appInfo.get(), kLocation);
}

void MoreGamesAppItem::OnEnable() {
    // Bind also sets the sprite afresh, since the arrival event may have fired while nothing was
    // listening.
    if (appInfo) iconBinding_.Bind(icon.get(), appInfo);
}

void MoreGamesAppItem::OnDisable() {
    iconBinding_.Unbind();
}

}  // namespace Quillon::Sdk
