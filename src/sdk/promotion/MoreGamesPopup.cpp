#include "sdk/promotion/MoreGamesPopup.h"

#include "platform/engine/GameObject.h"
#include "sdk/promotion/AppItemList.h"

namespace Quillon::Sdk {

void MoreGamesPopup::SetAppInfos(AppInfoList list) {
    appInfos = std::move(list);
    if (!listContent) return;
    platform::GameObject* templateObject =
        templateAppItem ? &templateAppItem->gameObject() : nullptr;
    const auto items =
        AppItemList::Rebuild(*listContent, templateObject, appItemPrefab, appInfos.size());
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->transform().SetAnchoredPosition({0, -static_cast<float>(i) * itemSpacing});
        if (auto* item = items[i]->GetComponent<MoreGamesAppItem>()) item->SetAppInfo(appInfos[i]);
    }
    const platform::Vector2 size = listContent->sizeDelta();
    listContent->SetSizeDelta({size.x, static_cast<float>(items.size()) * itemSpacing});
    listContent->SetAnchoredPosition({listContent->anchoredPosition().x, 0});
}

}  // namespace Quillon::Sdk
