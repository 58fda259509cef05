/*
 * Holds a scene object's identity, activation state and components, and offers typed lookups over
 * them. AddComponent builds the component, notes which frame hooks its type overrides and hands it
 * to Attach, which may run its first hooks before returning. Lookups skip dead components and
 * follow the transforms up or down the hierarchy. The templates sit below a second include because
 * they need the full Component type, which is only forward declared above.
 */
#pragma once
// A scene object: name, tag, layer, activation, a transform and owned components. The world owns
// every object; the hierarchy links are the transforms'.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace platform {

class Component;
class World;

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name, bool isRect);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool isDestroyed() const { return !IsAlive(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Can contain destroyed components, since DestroyComponent marks them without erasing them;
    // check IsAlive on each. Adding a component during iteration may invalidate the iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys the object, its components and its children (at once for Ref purposes; memory at
    // the end of the frame).
    void Destroy();
    // Removes one component.
    static void DestroyComponent(Component* component);

  private:
    friend class Transform;
    friend class World;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void Attach(std::unique_ptr<Component> component);
    static void SetPhases(Component& c, uint8_t phases);
    void OnParentChanged();
    void NoteSiblingChange();
    void RefreshActiveInHierarchy();
    void DetachFromRootsIf(bool condition);
    void AttachToRoots();
    int RootIndex() const;
    void SetRootIndex(int index);

    // Being a reference, it ties the object to one world for life, and that world has to outlive
    // it.
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, which keeps its value while a parent is inactive, so reactivating
    // the parent restores the former state.
    bool activeSelf_ = true;
    // Cached result of activeSelf_ combined with the parent's state. Changing either input calls
    // for RefreshActiveInHierarchy, or lookups and hooks work from a stale value.
    bool activeInHierarchy_ = true;
    // Declared before components_ so that it is destroyed after them: component destructors run
    // while the transform still exists.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/engine/Component.h"

namespace platform {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // Must come before Attach, which registers the component with the world. The hooks are read
    // from T at compile time, so T has to be the concrete class.
    SetPhases(*raw, Component::PhasesOf<T>());
    Attach(std::move(owned));
    // Awake and OnEnable may already have run here, and could even have destroyed the component;
    // the pointer then refers to a dead one.
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        // T need not derive from Component: an interface the component also implements, such as
        // ITriggerHandler2D, is found by the cross cast.
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object has no active descendants, so the whole branch can be dropped here.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object and ignores activation, so a component on an inactive parent is found
    // as well.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    }
    return nullptr;
}

// Appends to one shared list in depth-first order, each object's components before those of its
// children.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
        child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }
}

}  // namespace platform
