#pragma once
// The list rebuild shared by the promotion panel and the more-games dialog: the template entry
// is parked out of sight under the SDK canvas, every other entry is destroyed, and one new entry
// per app is made from the template's prefab.
#include <cstddef>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace Quillon::Sdk {

class AppItemList {
  public:
    static constexpr float kParkedPosition = -1000;

    // The new entries' roots, in order, each at scale 1 under `listContent`.
    static std::vector<platform::GameObject*> Rebuild(platform::Transform& listContent,
                                                      platform::GameObject* templateItem,
                                                      const platform::Prefab& itemPrefab,
                                                      size_t count);

  private:
    static void Park(platform::Transform& listContent, platform::GameObject& templateItem);
};

}  // namespace Quillon::Sdk
