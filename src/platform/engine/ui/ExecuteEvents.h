#pragma once
// Finding and calling UI event handlers on objects.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace platform::UI::ExecuteEvents {

// True when an active, enabled component of the object implements H.
template <class H>
bool CanHandle(const GameObject& go) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return false;
    for (const auto& c : go.components()) {
        if (c->isActiveAndEnabled() && ComponentCast<H>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor that handles H; null when none does.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Calls `call(handler)` on every handling component of the object; true when one was called.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go || !CanHandle<H>(*go)) return false;
    // Handlers may add or destroy components: collect first, check each before the call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components()) {
        if (c->isActiveAndEnabled() && ComponentCast<H>(c.get())) targets.emplace_back(c.get());
    }
    bool called = false;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*ComponentCast<H>(c));
        called = true;
    }
    return called;
}

// Sends to the nearest handler up the hierarchy; returns the object that handled it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace platform::UI::ExecuteEvents
