#pragma once
// Reusable instances of one template. A pooled member is hidden either by deactivating it or by
// making it transparent (its opacity group at alpha 0, not interactable, not blocking touches).
// Members are handed out in creation order. A plain object, not a component: its owner keeps it
// alive at least as long as it hands members out.
#include <string>
#include <vector>

#include "common/presentation/PoolObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class ObjectPool {
  public:
    enum class PoolBehaviour { Deactivate = 0, Transparent = 1 };

    ObjectPool(platform::Prefab objectTemplate, int initialSize, platform::Transform* parent,
               PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    platform::GameObject* GetObject();
    platform::GameObject* GetObject(bool& instantiated);
    platform::GameObject* GetObject(platform::Transform* parent);
    platform::GameObject* GetObject(platform::Transform* parent, bool& instantiated);
    // The handed-out member's component of type T (null when it has none).
    template <class T>
    T* GetObject(platform::Transform* parent = nullptr);
    template <class T>
    T* GetObject(platform::Transform* parent, bool& instantiated);

    void ReturnObjectToPool(PoolObject& poolObject);
    // Returns the object to the pool that made it; warns when no pool did.
    void ReturnObjectToPool(platform::GameObject& object);
    void ReturnAllObjectsToPool();
    // Takes the pool marks off every member and forgets them; the objects stay in the scene.
    void DestroyAllObjects();

    // An inactive object under containerParent (the scene root when null) to hold pooled members.
    static platform::Transform* CreatePoolContainer(platform::Transform* containerParent,
                                                    const std::string& name);

    const std::vector<platform::Ref<PoolObject>>& poolObjects() const { return poolObjects_; }
    PoolBehaviour poolBehaviour() const { return poolBehaviour_; }

  private:
    PoolObject* CreateObject();
    void Show(PoolObject& member);

    platform::Prefab objectTemplate_;
    std::vector<platform::Ref<PoolObject>> poolObjects_;
    platform::Ref<platform::Transform> parent_;
    PoolBehaviour poolBehaviour_;
};

template <class T>
T* ObjectPool::GetObject(platform::Transform* parent) {
    platform::GameObject* go = GetObject(parent);
    return go ? go->GetComponent<T>() : nullptr;
}

template <class T>
T* ObjectPool::GetObject(platform::Transform* parent, bool& instantiated) {
    platform::GameObject* go = GetObject(parent, instantiated);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace Quillon::Common
