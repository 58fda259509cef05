/*
 * Empties a list and fills it with fresh prefab instances, while the template entry stays alive
 * elsewhere. Rebuild destroys the old entries, has Park move the template away, then instantiates;
 * filling the new entries in is left to the caller.
 */
#include "sdk/promotion/AppItemList.h"

#include "sdk/manager/SdkCanvas.h"

namespace Quillon::Sdk {

std::vector<platform::GameObject*> AppItemList::Rebuild(platform::Transform& listContent,
                                                        platform::GameObject* templateItem,
                                                        const platform::Prefab& itemPrefab,
                                                        size_t count) {
    // A copy, so that destroying entries cannot disturb the walk.
    const std::vector<platform::Transform*> children = listContent.children();
    for (platform::Transform* child : children) {
        if (&child->gameObject() != templateItem) child->gameObject().Destroy();
    }
    if (templateItem != nullptr) Park(listContent, *templateItem);
    std::vector<platform::GameObject*> items;
    // Without a prefab the result is empty, though the old entries are already gone.
    if (!itemPrefab) return items;
    for (size_t i = 0; i < count; ++i) {
        platform::GameObject* item = platform::Instantiate(itemPrefab, &listContent, false);
        item->transform().SetLocalScale({1, 1, 1});
        items.push_back(item);
    }
    return items;
}

void AppItemList::Park(platform::Transform& listContent, platform::GameObject& templateItem) {
    SdkCanvas* canvas = listContent.gameObject().GetComponentInParent<SdkCanvas>();
    // With no canvas above the list, the content's own parent serves; if that is null too, the
    // template keeps its parent.
    platform::Transform* parking = canvas ? &canvas->transform() : listContent.parent();
    if (parking != nullptr && templateItem.transform().parent() != parking) {
        templateItem.transform().SetParent(parking, false);
    }
    templateItem.transform().SetAnchoredPosition({kParkedPosition, kParkedPosition});
    // A wide window could still show that spot, so the template is switched off as well.
    templateItem.SetActive(false);
}

}  // namespace Quillon::Sdk
