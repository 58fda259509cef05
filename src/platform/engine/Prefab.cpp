/*
 * Turns a prefab into live objects in the current world and hands back their root.
 */
#include "platform/engine/Prefab.h"

#include "platform/engine/World.h"

namespace platform {

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    World* world = World::Current();
    // With no current world or no build function, nothing is created.
    if (!world || !prefab.build) return nullptr;
    GameObject* root = prefab.isRect ? world->CreateUIObject(prefab.name) : world->CreateGameObject(prefab.name);
    root->SetActive(false);
    prefab.build(*root);
    if (parent) root->transform().SetParent(parent, worldPositionStays);
    if (prefab.activeRoot) root->SetActive(true);
    return root;
}

}  // namespace platform
