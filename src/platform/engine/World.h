#pragma once
// The running scene and its frame loop. One frame:
//   input and frame-start systems (finished HTTP requests, UI events) -> Start -> fixed steps ->
//   Update -> resumed routines -> tweens -> LateUpdate -> render -> end-of-frame waits ->
//   freeing of what was destroyed during the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PhaseList.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace platform {

// A subsystem driven by the frame loop (tweens, 2D physics, UI events, particles, audio).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep() {}
    virtual void OnAfterRoutines() {}
    virtual void OnBeforeRender() {}
    virtual void OnEndOfFrame() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    void MakeCurrent();

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

    // Advances one frame by realDelta seconds of real time.
    void Frame(double realDelta);
    int64_t frameCount() const { return time_.frameCount; }

    // While frozen game time, fixed steps and routines stand still: a full-screen video plays,
    // or the application is in the background or has lost the window's focus. Each reason is
    // set and cleared on its own; SetTimeFrozen(bool) is the video's.
    enum class Freeze : uint8_t { Video = 1, Background = 2 };
    void SetTimeFrozen(bool frozen) { SetTimeFrozen(Freeze::Video, frozen); }
    void SetTimeFrozen(Freeze reason, bool frozen);
    bool timeFrozen() const { return frozen_ != 0; }

    // The platform's pause and resume (the background, a window without focus or minimised):
    // game time stands still until the resume, and components hear OnApplicationPause.
    void PauseApplication(bool paused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Called after LateUpdate; the backend draws here.
    void SetRenderer(std::function<void()> renderer) { renderer_ = std::move(renderer); }
    // Hooks at the start (after input) and at the end of every frame.
    Event<> onFrameStart;
    Event<> onFrameEnd;
    Event<bool> onApplicationPause;
    Event<> onApplicationQuit;

    template <class S>
    S& GetSystem() {
        auto key = std::type_index(typeid(S));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<S>());
        systemIndex_[key] = systems_.size() - 1;
        return static_cast<S&>(*systems_.back());
    }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || !c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || !c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;  // first active object with that name

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Changes whenever a component is added or destroyed or an object changes parent: what a
    // look-up along the hierarchy found stays valid while it holds.
    uint64_t structureVersion() const { return structureVersion_; }
    // Changes with the structure and whenever an object or a component turns on or off or an
    // object moves among its siblings: what is shown, and in which order, may differ.
    uint64_t activityVersion() const { return activityVersion_; }
    size_t objectCount() const { return objects_.size(); }

    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c) {
        NoteStructureChange();
        c->order_ = nextOrder_++;
        components_.push_back(c);
    }
    void NoteStructureChange() {
        ++structureVersion_;
        ++activityVersion_;
    }
    void NoteActivityChange() { ++activityVersion_; }
    // A component's OnEnable was sent / its OnDisable is being sent.
    void Enlist(Component* c);
    void Delist(Component* c);
    void QueueFree(GameObject* go) { pendingFree_.push_back(go); }
    void FreeDestroyed();
    // Drops destroyed components from the frame's lists before their memory goes.
    void ForgetDestroyedComponents();
    void RunStarts();
    void RunRoutines(RoutineWait::Phase phase);
    void RunFixedSteps();
    void DestroyAll();

    TimeState time_;
    InputState input_;
    ScreenState screen_;
    uint8_t frozen_ = 0;  // Freeze reasons
    double fixedAccumulator_ = 0;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order
    uint64_t nextOrder_ = 1;
    uint64_t structureVersion_ = 1;
    uint64_t activityVersion_ = 1;
    // What each frame step visits, in creation order: enabled components not started yet, enabled
    // ones that override Update / LateUpdate / FixedUpdate, and those that own routines.
    PhaseList starts_, updates_, lateUpdates_, fixedUpdates_, routineOwners_;
    std::vector<GameObject*> pendingFree_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    std::function<void()> renderer_;
    bool hasNullComponents_ = false;
};

}  // namespace platform
