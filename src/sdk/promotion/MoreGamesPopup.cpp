/*
 * Shows a long list through a small pool of rows that are moved and refilled. SetAppInfos builds
 * the rows and sizes the content; after that the scroll event and LateUpdate both lead to
 * FollowScroll, which refills the rows only when the first index in view has changed.
 */
#include "sdk/promotion/MoreGamesPopup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "sdk/promotion/AppItemList.h"

namespace Quillon::Sdk {

void MoreGamesPopup::SetAppInfos(AppInfoList list) {
    appInfos = std::move(list);
    rows_.clear();
    first_ = 0;
    if (!listContent) return;
    platform::GameObject* templateObject =
        templateAppItem ? &templateAppItem->gameObject() : nullptr;
    for (platform::GameObject* item :
         AppItemList::Rebuild(*listContent, templateObject, appItemPrefab, RowsInView())) {
        rows_.emplace_back(item->GetComponent<MoreGamesAppItem>());
    }
    const platform::Vector2 size = listContent->sizeDelta();
    // 40 apps at a spacing of 120 give a height of 4800; the width is kept.
    listContent->SetSizeDelta({size.x, static_cast<float>(appInfos.size()) * itemSpacing});
    listContent->SetAnchoredPosition({listContent->anchoredPosition().x, 0});
    // Called directly, because first_ is already 0 and FollowScroll would see no change.
    ShowFrom(0);
}

void MoreGamesPopup::OnEnable() {
    Popup::OnEnable();
    if (!scrollRect) return;
    // Kept so that OnDisable unsubscribes from this same view even if scrollRect is reassigned
    // meanwhile.
    followed_ = scrollRect;
    platform::Ref<MoreGamesPopup> self(this);
    scrollToken_ = followed_->onValueChanged.Subscribe([self](platform::Vector2) {
        if (self) self->FollowScroll();
    });
}

void MoreGamesPopup::OnDisable() {
    if (followed_) followed_->onValueChanged.Unsubscribe(scrollToken_);
    followed_ = nullptr;
    Popup::OnDisable();
}

void MoreGamesPopup::LateUpdate() {
    Popup::LateUpdate();
    FollowScroll();
}

void MoreGamesPopup::FollowScroll() {
    if (rows_.empty()) return;
    const size_t first = FirstInView();
    if (first != first_) ShowFrom(first);
}

size_t MoreGamesPopup::RowsInView() const {
    size_t rows = kMaxRows;
    const platform::Transform* view = viewport ? viewport.get() : listContent->parent();
    const float height = view != nullptr ? view->rect().height : 0;
    // A height of 500 at spacing 120 gives 5 + 1 = 6 rows; without a usable height or spacing,
    // kMaxRows stands.
    if (itemSpacing > 0 && height > 0) {
        // One more than fits, for the entry half out at each edge.
        rows = static_cast<size_t>(std::ceil(height / itemSpacing)) + 1;
    }
    return std::min({rows, kMaxRows, appInfos.size()});
}

size_t MoreGamesPopup::FirstInView() const {
    if (!listContent || itemSpacing <= 0) return 0;
    const float scrolled = listContent->anchoredPosition().y;  // grows as the list moves up
    // With 40 apps and 6 rows the last start is 34, so the rows end at app 39.
    const size_t last = appInfos.size() - rows_.size();
    const float index = scrolled / itemSpacing;
    // The negated test also catches NaN, which must not reach the cast below.
    if (!(index > 0)) return 0;
    if (!(index < static_cast<float>(last))) return last;
    return static_cast<size_t>(index);
}

void MoreGamesPopup::ShowFrom(size_t first) {
    first_ = first;
    for (size_t i = 0; i < rows_.size(); ++i) {
        MoreGamesAppItem* item = rows_[i].get();
        if (item == nullptr) continue;
        const size_t index = first + i;
        // With first at 5 and spacing 120, row 2 shows app 7 at y = -840.
        item->transform().SetAnchoredPosition({0, -static_cast<float>(index) * itemSpacing});
        item->SetAppInfo(appInfos[index]);
    }
}

}  // namespace Quillon::Sdk
