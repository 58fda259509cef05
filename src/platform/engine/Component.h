#pragma once
// A behaviour attached to a GameObject. Lifecycle, in order: Awake (at creation when the object is
// active in the hierarchy, else at its first activation), OnEnable, Start (before the first
// Update), Update every frame, FixedUpdate on each fixed step, LateUpdate, OnDisable, OnDestroy;
// OnApplicationPause(bool) and OnApplicationQuit.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace platform {

class GameObject;
class Transform;
class World;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait. Does nothing when the object is not active in
    // the hierarchy. The routine ends when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    int runningRoutineCount() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  protected:
    // Tells the world that a setting which changes what is shown or what takes the pointer
    // changed, so that what it found along the hierarchy is looked up again.
    void NoteActivityChange() const;

  private:
    friend class GameObject;
    friend class World;
    enum Phase : uint8_t { kUpdatePhase = 1, kLateUpdatePhase = 2, kFixedUpdatePhase = 4 };
    // The per-frame hooks T overrides; the world calls only those.
    template <class T>
    static constexpr uint8_t PhasesOf() {
        uint8_t phases = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            phases |= kUpdatePhase;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            phases |= kLateUpdatePhase;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            phases |= kFixedUpdatePhase;
        return phases;
    }
    // Sets whether OnEnable has been sent (and no OnDisable since), which is when the world's
    // frame steps see the component.
    void MarkEnableDelivered(bool delivered);
    void StepRoutines(RoutineWait::Phase phase);
    void CancelRoutines();
    void CompactRoutines();

    GameObject* gameObject_ = nullptr;
    uint64_t order_ = 0;  // creation order among the world's components
    uint8_t phases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable sent and no OnDisable since
    bool started_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<RoutineRunner>> routines_;
};

}  // namespace platform

#include "platform/engine/GameObject.h"

namespace platform {
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
}  // namespace platform
