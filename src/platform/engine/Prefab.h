#pragma once
// Templates are prefabs: a named factory that builds an object tree. Instantiate builds it inactive,
// puts it under its parent and only then activates it, so that Awake and OnEnable of the new
// components see their final place in the hierarchy (and do not run under an inactive parent).
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

namespace platform {

class World;

struct Prefab {
    std::string name;
    bool isRect = false;
    bool activeRoot = true;
    // Fills the freshly made root: its transform values, components and children.
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// The authored transform values of the root are kept as world values when worldPositionStays is
// true, and taken as local values under the parent otherwise.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);

template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false) {
    GameObject* go = Instantiate(prefab, parent, worldPositionStays);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace platform
