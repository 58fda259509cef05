/*
 * Drives activation and destruction of scene objects and sends the matching component hooks.
 * Changes to activeSelf_ or the parent lead to RefreshActiveInHierarchy, which updates the cached
 * state, tells the world, then walks the components and the children. Hooks can re-enter this
 * code, so flags are set before each call and conditions are tested again after it. Destruction
 * marks things dead and leaves freeing to the world.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name, bool isRect)
    : world_(world), name_(std::move(name)), transform_(*this, isRect) {}

GameObject::~GameObject() = default;

void GameObject::SetPhases(Component& c, uint8_t phases) {
    c.phases_ = phases;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    world_.Register(c);
    // On an inactive object the component stays unawoken until RefreshActiveInHierarchy first
    // activates it.
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed or disabled the component or deactivated the object. It may also
    // have switched enabled off and on, which already sent OnEnable.
    if (c->IsAlive() && c->enabled_ && activeInHierarchy_ && !c->enableDelivered_) {
        c->MarkEnableDelivered(true);
        c->OnEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::NoteSiblingChange() {
    world_.NoteActivityChange();
}

void GameObject::OnParentChanged() {
    world_.NoteStructureChange();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now =
        IsAlive() && activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_.NoteActivityChange();
    // Callbacks may add components or change the hierarchy: walk copies.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // If a hook flips the object back, a nested refresh has handled the new state, so the rest
        // of this walk must not act on the old one.
        if (!c->IsAlive() || activeInHierarchy_ != now) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->IsAlive() && c->enabled_ && activeInHierarchy_ && !c->enableDelivered_) {
                c->MarkEnableDelivered(true);
                c->OnEnable();
            }
        } else {
            c->CancelRoutines();
            if (c->enableDelivered_) {
                c->MarkEnableDelivered(false);
                c->OnDisable();
            }
        }
    }
    const std::vector<Transform*> children = transform_.children();
    // A child switched off by its own activeSelf_ finds its state unchanged and returns, leaving
    // its subtree alone.
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Destroy() {
    if (!IsAlive()) return;
    const std::vector<Transform*> children = transform_.children();
    // Children go first, so their OnDestroy hooks run while this object and its components are
    // still alive.
    for (Transform* child : children) child->gameObject().Destroy();
    for (auto& owned : components_) DestroyComponent(owned.get());
    activeInHierarchy_ = false;
    MarkDestroyed();
    world_.QueueFree(this);
}

void GameObject::DestroyComponent(Component* c) {
    if (!c || !c->IsAlive()) return;
    c->CancelRoutines();
    if (c->enableDelivered_) {
        c->MarkEnableDelivered(false);
        c->OnDisable();
    }
    // A component that never received Awake gets no OnDestroy. It still counts as alive during
    // both hooks and is marked dead after them.
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    c->MarkDestroyed();
    c->gameObject_->world_.NoteStructureChange();
    c->gameObject_->world_.hasNullComponents_ = true;
}

void GameObject::DetachFromRootsIf(bool condition) {
    if (condition) std::erase(world_.roots_, this);
}

void GameObject::AttachToRoots() {
    world_.roots_.push_back(this);
}

int GameObject::RootIndex() const {
    auto it = std::find(world_.roots_.begin(), world_.roots_.end(), this);
    return static_cast<int>(it - world_.roots_.begin());
}

void GameObject::SetRootIndex(int index) {
    world_.NoteActivityChange();
    auto& roots = world_.roots_;
    std::erase(roots, this);
    // The index counts places among the other roots, as this one is already out: with A, B, C,
    // moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace platform
