#pragma once
// The list of the publisher's apps for this platform, top to bottom, itemSpacing apart in a
// scrolling content sized for every app. Only the entries the viewport can show exist (at most
// kMaxRows); as the content scrolls they move down the list and take the apps that come into
// view, so a list of thousands of apps costs no more a frame than a short one. The layout binds
// close to Hide.
#include <cstddef>
#include <vector>

#include "common/framework/Popup.h"
#include "platform/engine/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "sdk/manager/SdkConfig.h"
#include "sdk/promotion/LoadStatusView.h"
#include "sdk/promotion/MoreGamesAppItem.h"

namespace Quillon::Sdk {

class MoreGamesPopup : public Common::Popup {
  public:
    // The most entries that exist at once, whatever the number of apps.
    static constexpr size_t kMaxRows = 16;

    platform::Ref<platform::UI::Text> title;
    platform::Ref<platform::UI::Button> closeButton;
    platform::Ref<platform::Transform> listContent;
    // The visible window over the content; the content's parent when unset.
    platform::Ref<platform::Transform> viewport;
    // The scroll view that moves the content, if any: the entries follow its moves in the frame
    // they happen (without it they follow a frame later).
    platform::Ref<platform::UI::ScrollRect> scrollRect;
    AppInfoList appInfos;
    // The hidden template entry and the prefab it was made from; entries are made from the prefab.
    platform::Ref<MoreGamesAppItem> templateAppItem;
    platform::Prefab appItemPrefab;
    float itemSpacing = 0;
    // Loading while the configuration downloads, failed without a connection.
    LoadStatusView status;

    // Also sizes the content to all the apps and scrolls back to the first.
    void SetAppInfos(AppInfoList list);
    // The position in appInfos of the app the first entry shows.
    size_t firstShown() const { return first_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void FollowScroll();
    size_t RowsInView() const;
    size_t FirstInView() const;
    void ShowFrom(size_t first);

    std::vector<platform::Ref<MoreGamesAppItem>> rows_;
    size_t first_ = 0;
    platform::Ref<platform::UI::ScrollRect> followed_;
    platform::EventToken scrollToken_ = 0;
};

}  // namespace Quillon::Sdk
