/*
 * Owns a scene's objects and drives its components and systems through each frame. Enlist puts an
 * enabled component into the lists for the phases it takes part in, and Frame visits those lists
 * instead of walking the object tree. Objects queued for freeing keep their memory until
 * FreeDestroyed, the last step of a frame. Time, Input and Screen are bound to one current world,
 * which Frame and the application events select before calling out.
 */
#include "platform/engine/World.h"

#include <algorithm>

namespace platform {
namespace {
World* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

World::World() {
    MakeCurrent();
}

// Objects go first, while the bindings are still in place for their teardown. The bindings are
// cleared only if this world is still current, so destroying an older world leaves a newer one
// bound.
World::~World() {
    DestroyAll();
    if (current == this) {
        current = nullptr;
        Time::Bind(nullptr);
        Input::Bind(nullptr);
        Screen::Bind(nullptr);
    }
}

World* World::Current() {
    return current;
}

void World::MakeCurrent() {
    current = this;
    Time::Bind(&time_);
    Input::Bind(&input_);
    Screen::Bind(&screen_);
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), false);
    GameObject* go = owned.get();
    objects_.emplace(go, std::move(owned));
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->RefreshActiveInHierarchy();
    } else {
        roots_.push_back(go);
    }
    return go;
}

GameObject* World::CreateUIObject(std::string name, Transform* parent) {
    GameObject* go = CreateGameObject(std::move(name), parent);
    go->transform().MakeRect();
    go->transform().SetAnchoredPosition({0, 0});  // a new element sits on its anchors
    return go;
}

// Depth-first search with an explicit stack. Pushing in reverse makes the first sibling pop first:
// roots A and B with C under A are visited as A, C, B. An inactive object hides its whole subtree.
GameObject* World::Find(const std::string& name) const {
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (go.name() == name) return &go;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void World::Frame(double realDelta) {
    MakeCurrent();
    if (realDelta < 0) realDelta = 0;
    // The cap does not apply to real time. With a maximumDeltaTime of 0.1, a 2 second stall adds 2
    // to realtimeSinceStartup but 0.1 to unscaledTime.
    const float unscaled = static_cast<float>(std::min<double>(realDelta, time_.maximumDeltaTime));
    ++time_.frameCount;
    time_.realtimeSinceStartup += realDelta;
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    // A freeze zeroes deltaTime but not the unscaled clock, and Update and LateUpdate still run.
    time_.deltaTime = timeFrozen() ? 0.f : unscaled * time_.timeScale;
    time_.time += time_.deltaTime;

    input_.BeginFrame();
    // Indexed because a callback may call GetSystem, which can append to systems_ and invalidate
    // iterators.
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnFrameStart();
    onFrameStart.Invoke();

    RunStarts();  // Start comes before a component's first fixed step and first Update
    if (!timeFrozen()) RunFixedSteps();
    RunStarts();
    updates_.ForEach([](Component* c) {
        // A component first enabled during this pass has not started yet, so it waits for the next
        // frame.
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    });

    if (!timeFrozen()) RunRoutines(RoutineWait::Phase::Frame);
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnAfterRoutines();

    lateUpdates_.ForEach([](Component* c) {
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    });

    for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnBeforeRender();
    if (renderer_) renderer_();

    time_.inEndOfFrame = true;
    if (!timeFrozen()) RunRoutines(RoutineWait::Phase::EndOfFrame);
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnEndOfFrame();
    onFrameEnd.Invoke();
    time_.inEndOfFrame = false;

    FreeDestroyed();
}

void World::Enlist(Component* c) {
    if (!c->started_) starts_.Add(c, c->order_);
    if (c->phases_ & Component::kUpdatePhase) updates_.Add(c, c->order_);
    if (c->phases_ & Component::kLateUpdatePhase) lateUpdates_.Add(c, c->order_);
    if (c->phases_ & Component::kFixedUpdatePhase) fixedUpdates_.Add(c, c->order_);
}

void World::Delist(Component* c) {
    starts_.Remove(c, c->order_);
    if (c->phases_ & Component::kUpdatePhase) updates_.Remove(c, c->order_);
    if (c->phases_ & Component::kLateUpdatePhase) lateUpdates_.Remove(c, c->order_);
    if (c->phases_ & Component::kFixedUpdatePhase) fixedUpdates_.Remove(c, c->order_);
}

void World::RunStarts() {
    starts_.ForEach([this](Component* c) {
        if (c->started_ || !c->isActiveAndEnabled()) return;
        // Set before the call so that Start cannot run twice if it leads back here.
        c->started_ = true;
        starts_.Remove(c, c->order_);
        c->Start();
    });
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // With a fixedDeltaTime of 0.02 and a deltaTime of 0.05, two steps run and 0.01 carries over
    // to the next frame.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // A small tolerance keeps steps from slipping a frame through rounding of the frame times.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        fixedUpdates_.ForEach([](Component* c) {
            if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        });
        for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnFixedStep();
        time_.inFixedStep = false;
    }
    // At the limit the backlog is discarded; otherwise one slow frame would load the following
    // ones with its steps.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void World::RunRoutines(RoutineWait::Phase phase) {
    routineOwners_.ForEach([phase](Component* c) {
        if (!c->routines_.empty()) c->StepRoutines(phase);
    });
    // Compaction is a separate pass, made after the owners have been stepped; an owner left with
    // no routines drops out of later passes.
    routineOwners_.ForEach([this](Component* c) {
        c->CompactRoutines();
        if (c->routines_.empty()) routineOwners_.Remove(c, c->order_);
    });
}

void World::SetTimeFrozen(Freeze reason, bool frozen) {
    const auto bit = static_cast<uint8_t>(reason);
    // Video and Background together make 3; clearing Video leaves 2, so time stays frozen until
    // both are cleared.
    frozen_ = frozen ? static_cast<uint8_t>(frozen_ | bit) : static_cast<uint8_t>(frozen_ & ~bit);
}

void World::PauseApplication(bool paused) {
    SetTimeFrozen(Freeze::Background, paused);
    SendApplicationPause(paused);
}

void World::SendApplicationPause(bool paused) {
    MakeCurrent();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnApplicationPause(paused);
    onApplicationPause.Invoke(paused);
}

void World::SendApplicationQuit() {
    MakeCurrent();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
    onApplicationQuit.Invoke();
}

void World::FreeDestroyed() {
    while (!pendingFree_.empty()) {
        std::vector<GameObject*> batch;
        // Swapping keeps the batch stable if more objects are queued while it is being freed; the
        // outer loop takes those in its next round.
        batch.swap(pendingFree_);
        // Out of the world first, freed once no list holds their components (children first).
        std::vector<std::unique_ptr<GameObject>> dying;
        for (GameObject* root : batch) {
            auto found = objects_.find(root);
            if (found == objects_.end()) continue;  // freed with an ancestor
            Transform& t = root->transform_;
            if (t.parent_)
                std::erase(t.parent_->children_, &t);
            else
                std::erase(roots_, root);
            t.parent_ = nullptr;
            std::vector<GameObject*> subtree{root};
            // The list grows while it is scanned, which puts parents before children: A, B, C for
            // a chain. The reverse walk below then frees C, B, A.
            for (size_t i = 0; i < subtree.size(); ++i) {
                for (Transform* child : subtree[i]->transform_.children_) {
                    subtree.push_back(&child->gameObject());
                }
            }
            for (GameObject* go : subtree) {
                for (auto& c : go->components_) c->destroyed_ = true;
            }
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                auto node = objects_.find(*it);
                dying.push_back(std::move(node->second));
                objects_.erase(node);
            }
        }
        // Delist reads order_ and phases_ from each component, so this must come before the
        // objects are reset.
        ForgetDestroyedComponents();
        for (auto& go : dying) go.reset();
    }
    if (hasNullComponents_) {
        // Components removed on their own stay owned by their object until it goes.
        ForgetDestroyedComponents();
        for (auto& [ptr, go] : objects_) {
            std::erase_if(go->components_,
                          [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
        hasNullComponents_ = false;
    }
}

void World::ForgetDestroyedComponents() {
    std::erase_if(components_, [this](Component* c) {
        if (!c->destroyed_) return false;
        Delist(c);
        routineOwners_.Remove(c, c->order_);
        return true;
    });
}

void World::DestroyAll() {
    // A copy, so that changes to roots_ during Destroy cannot upset the loop.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots) go->Destroy();
    FreeDestroyed();
}

}  // namespace platform
