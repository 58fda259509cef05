/*
 * Shows the head of an app list as a centred row: the list is stored, the entries are rebuilt
 * under listContent, then each one is placed and given its app.
 */
#include "sdk/promotion/PromotionPanel.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "sdk/promotion/AppItemList.h"

namespace Quillon::Sdk {

void PromotionPanel::SetAppInfos(AppInfoList list) {
    appInfos = std::move(list);
    if (!listContent) return;
    const size_t kept = std::min(appInfos.size(), static_cast<size_t>(std::max(maxItems, 0)));
    platform::GameObject* templateObject =
        templateAppItem ? &templateAppItem->gameObject() : nullptr;
    const auto items = AppItemList::Rebuild(*listContent, templateObject, appItemPrefab, kept);
    // Centres the row on zero: three items 100 apart start at -100, then 0 and 100. The empty
    // check keeps the unsigned size() - 1 from wrapping.
    const float first =
        -0.5f * static_cast<float>(items.size() - (items.empty() ? 0 : 1)) * itemSpacing;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->transform().SetAnchoredPosition({first + static_cast<float>(i) * itemSpacing, 0});
        if (auto* item = items[i]->GetComponent<PromotionPanelItem>())
            item->SetAppInfo(appInfos[i]);
    }
}

}  // namespace Quillon::Sdk
