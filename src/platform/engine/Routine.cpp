/*
 * Runs coroutines as a stack of frames, innermost last. Resume drives the top frame until it
 * waits, ends or is cancelled. While it runs, currentRunner names its runner, and the awaitables'
 * await_suspend methods use that to record a wait or push a child. Resume then reads what was left
 * behind to decide whether to loop or return, and a later StepIfDue tests the recorded wait before
 * resuming again.
 */
#include "platform/engine/Routine.h"

#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"

namespace platform {
namespace {
thread_local RoutineRunner* currentRunner = nullptr;

RoutineRunner& RequireRunner() {
    if (!currentRunner) throw std::logic_error("a routine awaited outside StartCoroutine");
    return *currentRunner;
}

void SetWait(RoutineWait::Kind kind, double until, std::function<bool()> predicate = {}) {
    RoutineWait wait;
    wait.kind = kind;
    wait.until = until;
    wait.predicate = std::move(predicate);
    // The stamp lets IsDue hold the routine back for the rest of this frame: a wait of zero
    // seconds set in frame 10 ends in frame 11 at the earliest.
    wait.setOnFrame = Time::frameCount();
    wait.setAtEndOfFrame = Time::inEndOfFrame();
    RequireRunner().SetWait(std::move(wait));
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptied so that the destructor of o does not destroy the frame now owned here.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) const {
    RequireRunner().Push(child);
}

RoutineRunner::RoutineRunner(Component* owner, Routine::Handle root, uint64_t id)
    : owner_(owner), id_(id) {
    stack_.push_back(root);
}

RoutineRunner::~RoutineRunner() { DestroyStack(); }

RoutineRunner* RoutineRunner::Current() { return currentRunner; }

void RoutineRunner::Push(Routine::Handle child) {
    stack_.push_back(child);
    // Tells Resume, once the parent has suspended, that a child is ready to run and no wait was
    // set.
    pushed_ = true;
}

void RoutineRunner::Cancel() {
    if (done_) return;
    cancelled_ = true;
    // A frame that is executing must not be destroyed, so a routine that cancels itself just sets
    // the flag, and Resume clears the stack once the frame gives control back.
    if (!running_) {
        DestroyStack();
        done_ = true;
    }
}

void RoutineRunner::DestroyStack() {
    // Innermost first, so that destructors of locals run in the reverse order of creation.
    while (!stack_.empty()) {
        stack_.back().destroy();
        stack_.pop_back();
    }
}

bool RoutineRunner::IsDue(RoutineWait::Phase phase) const {
    using K = RoutineWait::Kind;
    if (wait_.kind == K::EndOfFrame) {
        // Set during the Frame phase of frame 10, this wait ends in the EndOfFrame phase of frame
        // 10. Set during that EndOfFrame phase, it ends in frame 11.
        return phase == RoutineWait::Phase::EndOfFrame &&
               (!wait_.setAtEndOfFrame || Time::frameCount() > wait_.setOnFrame);
    }
    if (phase != RoutineWait::Phase::Frame) return false;
    if (Time::frameCount() <= wait_.setOnFrame) return false;
    switch (wait_.kind) {
        case K::None:
        case K::NextFrame: return true;
        // A little slack, so that sums of frame times reach their mark on time.
        case K::Seconds: return Time::timeAsDouble() + 1e-6 >= wait_.until;
        case K::Realtime: return Time::realtimeSinceStartupAsDouble() + 1e-6 >= wait_.until;
        // An empty predicate counts as met.
        case K::Until: return !wait_.predicate || wait_.predicate();
        case K::EndOfFrame: return false;
    }
    return false;
}

void RoutineRunner::StepIfDue(RoutineWait::Phase phase) {
    // The running_ test keeps a routine's own code from stepping its runner again, since resuming
    // a coroutine that is not suspended is undefined.
    if (done_ || running_ || !IsDue(phase)) return;
    Resume();
}

void RoutineRunner::Resume() {
    // Kept because a routine's code may resume another runner; restoring it lets the outer
    // routine's later awaits reach their own runner.
    RoutineRunner* previous = currentRunner;
    currentRunner = this;
    running_ = true;
    while (!stack_.empty() && !cancelled_) {
        Routine::Handle h = stack_.back();
        pushed_ = false;
        wait_ = RoutineWait{};
        h.resume();
        if (cancelled_) break;
        if (h.done()) {
            // Copied out first, as the promise is destroyed along with the frame.
            std::exception_ptr error = h.promise().exception;
            stack_.pop_back();
            h.destroy();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Log::Error(std::string("Routine ended by an exception: ") + e.what());
                } catch (...) {
                    Log::Error("Routine ended by an exception");
                }
                // The exception does not travel into the parent routine: the whole stack is
                // dropped below and the runner is done.
                cancelled_ = true;
                break;
            }
            continue;  // the parent goes on at once
        }
        if (pushed_) continue;  // a nested routine starts at once
        break;                  // waiting
    }
    running_ = false;
    currentRunner = previous;
    if (cancelled_) DestroyStack();
    if (stack_.empty()) done_ = true;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
    SetWait(RoutineWait::Kind::Seconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
    SetWait(RoutineWait::Kind::Realtime, Time::realtimeSinceStartupAsDouble() + seconds);
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<>) const {
    SetWait(RoutineWait::Kind::EndOfFrame, 0);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
    SetWait(RoutineWait::Kind::NextFrame, 0);
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const {
    // The wait gets its own copy of the predicate, tested by IsDue from the next frame on.
    SetWait(RoutineWait::Kind::Until, 0, predicate);
}

}  // namespace platform
