/*
 * Holds one app for display and for opening its link. The icon is bound by SetAppInfo, again on
 * enable if an app is set, and unbound on disable.
 */
#include "sdk/promotion/PromotionPanelItem.h"

#include "sdk/promotion/AppLink.h"

namespace Quillon::Sdk {

void PromotionPanelItem::SetAppInfo(std::shared_ptr<AppInfo> app) {
    appInfo = std::move(app);
    iconBinding_.Bind(icon.get(), appInfo);
}

void PromotionPanelItem::OpenAppLink() {
    AppLink::Open(appInfo.get(), kLocation);
}

void PromotionPanelItem::OnEnable() {
    if (appInfo) iconBinding_.Bind(icon.get(), appInfo);
}

void PromotionPanelItem::OnDisable() {
    iconBinding_.Unbind();
}

}  // namespace Quillon::Sdk
