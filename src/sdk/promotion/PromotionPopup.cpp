/*
 * Shows one app's icon and name and opens its link. Awake has to run before SetAppInfo, whose
 * plain text path fills in the format that Awake saved.
 */
#include "sdk/promotion/PromotionPopup.h"

#include "common/services/LocalizedText.h"
#include "common/services/TextFormat.h"
#include "platform/engine/GameObject.h"
#include "sdk/promotion/AppLink.h"

namespace Quillon::Sdk {

void PromotionPopup::Awake() {
    // Kept because SetAppInfo overwrites the shown text: after "Try {0}" has become "Try Foo", a
    // second app still needs the {0}.
    if (text) tryGameText_ = text->text();
}

void PromotionPopup::SetAppInfo(std::shared_ptr<AppInfo> app) {
    appInfo = std::move(app);
    iconBinding_.Bind(icon.get(), appInfo);
    if (!appInfo || !text) return;
    // A translated text keeps the name through a change of language.
    if (auto* localized = text->GetComponent<Common::LocalizedText>()) {
        localized->SetParameters({appInfo->name});
        return;
    }
    text->SetText(Common::TextFormat::Composite(tryGameText_, {appInfo->name}));
}

void PromotionPopup::OpenAppLink() {
    AppLink::Open(appInfo.get(), kLocation);
}

void PromotionPopup::OnEnable() {
    if (appInfo) iconBinding_.Bind(icon.get(), appInfo);
}

void PromotionPopup::OnDisable() {
    iconBinding_.Unbind();
}

}  // namespace Quillon::Sdk
