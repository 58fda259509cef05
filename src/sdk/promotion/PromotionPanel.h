#pragma once
// The small row of promoted apps inside the exit prompt: the first maxItems of its list, centred,
// itemSpacing apart.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "sdk/manager/SdkConfig.h"
#include "sdk/promotion/PromotionPanelItem.h"

namespace Quillon::Sdk {

class PromotionPanel : public Common::ComponentBase {
  public:
    platform::Ref<platform::Transform> listContent;
    AppInfoList appInfos;
    // The hidden template entry and the prefab it was made from; entries are made from the prefab.
    platform::Ref<PromotionPanelItem> templateAppItem;
    platform::Prefab appItemPrefab;
    int maxItems = 2;
    float itemSpacing = 0;

    void SetAppInfos(AppInfoList list);
};

}  // namespace Quillon::Sdk
