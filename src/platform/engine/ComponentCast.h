#pragma once
// Type tests on components for code that runs over every object each frame (drawing, raycasts).
// A failed dynamic_cast walks the whole class graph comparing type names, which dominates such
// loops; the answer per dynamic type never changes, so it is cached. Main thread only.
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace platform {

template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    static std::unordered_map<const std::type_info*, bool> isT;
    auto [it, inserted] = isT.try_emplace(&typeid(*c), false);
    if (inserted) it->second = dynamic_cast<T*>(c) != nullptr;
    if (!it->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);  // known to be a T, and Component is a plain base
    } else {
        return dynamic_cast<T*>(c);
    }
}

// The first alive component of the object that is a T.
template <class T>
T* FindComponent(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (!c->IsAlive()) continue;
        if (T* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

}  // namespace platform
