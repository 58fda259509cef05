/*
 * Hands out copies of one template and takes them back for reuse. Each copy carries a PoolObject
 * that points to its pool and records whether it is resting there. GetObject takes the first
 * resting member, or creates one when none is left, then places and shows it. Returning hides it
 * again, by deactivating it or by making its opacity group transparent, as chosen when the pool is
 * built.
 */
#include "common/presentation/ObjectPool.h"

#include <algorithm>
#include <utility>

#include "platform/engine/World.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

ObjectPool::ObjectPool(platform::Prefab objectTemplate, int initialSize,
                       platform::Transform* parent, PoolBehaviour poolBehaviour)
    : objectTemplate_(std::move(objectTemplate)), parent_(parent), poolBehaviour_(poolBehaviour) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
}

// Members can outlive the pool. Clearing their pointer makes a later return end in the "does not
// belong" warning instead of following a dangling pointer.
ObjectPool::~ObjectPool() {
    for (const auto& member : poolObjects_) {
        if (member && member->pool == this) member->pool = nullptr;
    }
}

platform::GameObject* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(nullptr, instantiated);
}

platform::GameObject* ObjectPool::GetObject(bool& instantiated) {
    return GetObject(nullptr, instantiated);
}

platform::GameObject* ObjectPool::GetObject(platform::Transform* parent) {
    bool instantiated = false;
    return GetObject(parent, instantiated);
}

// The pool has no upper limit: it grows by one whenever no member is resting. A null `parent`
// leaves the object where it rested.
platform::GameObject* ObjectPool::GetObject(platform::Transform* parent, bool& instantiated) {
    // Members destroyed by someone else are forgotten.
    std::erase_if(poolObjects_, [](const platform::Ref<PoolObject>& m) { return !m; });
    PoolObject* member = nullptr;
    // No null test is needed here, as the purge above has just removed the dead references.
    for (const auto& m : poolObjects_) {
        if (m->isInPool) {
            member = m.get();
            break;
        }
    }
    // Set before the creation is tried, so it is also true when that fails and null is returned.
    instantiated = member == nullptr;
    if (member == nullptr) member = CreateObject();
    if (member == nullptr) return nullptr;
    // Placed before it shows, so that its OnEnable sees where it is.
    if (parent != nullptr) member->transform().SetParent(parent, false);
    Show(*member);
    return &member->gameObject();
}

PoolObject* ObjectPool::CreateObject() {
    platform::GameObject* go = platform::Instantiate(objectTemplate_);
    if (go == nullptr) {
        platform::Log::Error("[ObjectPool] Cannot instantiate the template " +
                             objectTemplate_.name);
        return nullptr;
    }
    auto* member = go->AddComponent<PoolObject>();
    member->pool = this;
    if (poolBehaviour_ == PoolBehaviour::Transparent) {
        // A group the template already has is reused, and the member keeps it so that showing and
        // hiding need no lookup.
        auto* group = go->GetComponent<platform::UI::CanvasGroup>();
        if (group == nullptr) group = go->AddComponent<platform::UI::CanvasGroup>();
        member->canvasGroup = group;
    }
    poolObjects_.emplace_back(member);
    // A new object takes the normal return path, so it starts out hidden, under the pool's parent
    // and marked as resting. The constructor relies on this to fill the pool, and GetObject shows
    // the object straight afterwards.
    ReturnObjectToPool(*member);
    return member;
}

void ObjectPool::Show(PoolObject& member) {
    if (poolBehaviour_ == PoolBehaviour::Deactivate) {
        member.gameObject().SetActive(true);
    } else if (platform::UI::CanvasGroup* group = member.canvasGroup.get()) {
        group->SetAlpha(1.f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    member.isInPool = false;
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    // A member of another pool is passed to its owner, whose parent and behaviour apply. There the
    // test fails, so the call is forwarded only once.
    if (poolObject.pool != nullptr && poolObject.pool != this) {
        poolObject.pool->ReturnObjectToPool(poolObject);
        return;
    }
    // Once the pool's parent has been destroyed, objects stay under the parent they have.
    if (parent_) poolObject.transform().SetParent(parent_.get(), false);
    if (poolBehaviour_ == PoolBehaviour::Deactivate) {
        poolObject.gameObject().SetActive(false);
    } else if (platform::UI::CanvasGroup* group = poolObject.canvasGroup.get()) {
        group->SetAlpha(0.f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    poolObject.isInPool = true;
}

void ObjectPool::ReturnObjectToPool(platform::GameObject& object) {
    PoolObject* member = object.GetComponent<PoolObject>();
    if (member == nullptr || member->pool == nullptr) {
        platform::Log::Warning("[ObjectPool] ReturnToPool: " + object.name() +
                               " does not belong to any pool.");
        return;
    }
    member->pool->ReturnObjectToPool(*member);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Returning does not add or remove list entries, so it can run inside this loop. Members
    // already resting go through the same steps again.
    for (const auto& member : poolObjects_) {
        if (member) ReturnObjectToPool(*member);
    }
}

void ObjectPool::DestroyAllObjects() {
    for (const auto& member : poolObjects_) {
        if (member) platform::GameObject::DestroyComponent(member.get());
    }
    poolObjects_.clear();
}

platform::Transform* ObjectPool::CreatePoolContainer(platform::Transform* containerParent,
                                                     const std::string& name) {
    // A given parent decides the world, so the container is created in the same one; the current
    // world serves only when there is no parent.
    platform::World* world = containerParent != nullptr ? &containerParent->gameObject().world()
                                                        : platform::World::Current();
    if (world == nullptr) return nullptr;
    platform::GameObject* container = world->CreateGameObject(name, containerParent);
    // Objects placed under an inactive container are not active in the hierarchy, whatever their
    // own state; giving GetObject a parent moves them out.
    container->SetActive(false);
    return &container->transform();
}

}  // namespace Quillon::Common
