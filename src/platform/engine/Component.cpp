/*
 * Runs enabling and coroutines for a component and keeps its world informed. SetEnabled flips the
 * flag and, on an active object, enlists or delists the component before calling the hook.
 * StartCoroutine appends a runner to routines_, StepRoutines advances the list, and cancelling
 * leaves entries in place until CompactRoutines drops those that are done.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace platform {
namespace {
uint64_t NextRoutineId() {
    // One counter serves all components, so a handle passed to the wrong component matches nothing
    // in StopCoroutine.
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) return;
    enabled_ = enabled;
    if (!gameObject_) return;
    if (!gameObject_->activeInHierarchy()) {
        // Not delivered yet, but what is asked of it (a group's settings) changes.
        NoteActivityChange();
        return;
    }
    if (enabled && !enableDelivered_) {
        // Recorded before the hook, so a SetEnabled(false) made inside OnEnable sees the delivery
        // and sends its OnDisable.
        MarkEnableDelivered(true);
        OnEnable();
    } else if (!enabled && enableDelivered_) {
        MarkEnableDelivered(false);
        OnDisable();
    }
}

void Component::NoteActivityChange() const {
    if (gameObject_) gameObject_->world().NoteActivityChange();
}

void Component::MarkEnableDelivered(bool delivered) {
    enableDelivered_ = delivered;
    World& world = gameObject_->world();
    world.NoteActivityChange();
    if (delivered) {
        world.Enlist(this);
    } else {
        world.Delist(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.valid() || !IsAlive() || !gameObject_->activeInHierarchy()) return {};
    const uint64_t id = NextRoutineId();
    routines_.push_back(std::make_unique<RoutineRunner>(this, routine.release(), id));
    gameObject_->world().routineOwners_.Add(this, order_);
    // Resume may start further coroutines and make routines_ reallocate; that moves the owning
    // pointers, not the runner.
    RoutineRunner* runner = routines_.back().get();
    runner->Resume();
    return RoutineHandle{id};
}

void Component::StopCoroutine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id() == handle.id) r->Cancel();
    }
}

void Component::StopAllCoroutines() {
    CancelRoutines();
}

void Component::CancelRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) routines_[i]->Cancel();
}

int Component::runningRoutineCount() const {
    int n = 0;
    for (const auto& r : routines_) n += r->done() ? 0 : 1;
    return n;
}

void Component::StepRoutines(RoutineWait::Phase phase) {
    // The size is read again each turn, so routines appended during the pass are visited too.
    for (size_t i = 0; i < routines_.size(); ++i) routines_[i]->StepIfDue(phase);
}

void Component::CompactRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRunner>& r) { return r->done(); });
}

}  // namespace platform
