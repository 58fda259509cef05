#pragma once
// The list of the publisher's apps for this platform, one entry per app, top to bottom,
// itemSpacing apart in a scrolling content. The layout binds close to Hide.
#include "common/framework/Popup.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "sdk/manager/SdkConfig.h"
#include "sdk/promotion/MoreGamesAppItem.h"

namespace Quillon::Sdk {

class MoreGamesPopup : public Common::Popup {
  public:
    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::Button> closeButton;
    platform::Ref<platform::Transform> listContent;
    AppInfoList appInfos;
    // The hidden template entry and the prefab it was made from; entries are made from the prefab.
    platform::Ref<MoreGamesAppItem> templateAppItem;
    platform::Prefab appItemPrefab;
    float itemSpacing = 0;

    // Also sizes the content to the entries, for the scroll view.
    void SetAppInfos(AppInfoList list);
};

}  // namespace Quillon::Sdk
