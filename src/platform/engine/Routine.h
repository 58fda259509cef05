#pragma once
// Resumable routines: C++20 coroutines started on a component. A routine waits with
//   co_await WaitForSeconds(s);          // game time, scaled
//   co_await WaitForSecondsRealtime(s);  // real time
//   co_await WaitForEndOfFrame();        // after this frame's rendering
//   co_await NextFrame();                // the next frame
//   co_await WaitUntil(predicate);       // checked once a frame
//   co_await OtherRoutine(args);         // a nested routine, run to its end
// Nested routines run on an explicit stack owned by the runner, so a chain of routines that finish
// without waiting neither recurses nor grows the machine stack.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class RoutineRunner;

struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, EndOfFrame, NextFrame, Until };
    enum class Phase { Frame, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0;
    std::function<bool()> predicate;
    int64_t setOnFrame = 0;
    bool setAtEndOfFrame = false;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(std::coroutine_handle<>) const;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle handle_;
};

// Identifies one started routine, for StopCoroutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class RoutineRunner {
public:
    RoutineRunner(Component* owner, Routine::Handle root, uint64_t id);
    ~RoutineRunner();
    uint64_t id() const { return id_; }
    bool done() const { return done_; }
    // Resumes when its wait is over in this phase; runs nested routines to their next wait.
    void StepIfDue(RoutineWait::Phase phase);
    void Resume();
    void Cancel();
    void Push(Routine::Handle child);
    void SetWait(RoutineWait wait) { wait_ = std::move(wait); }

    static RoutineRunner* Current();

private:
    bool IsDue(RoutineWait::Phase phase) const;
    void DestroyStack();

    Component* owner_;
    std::vector<Routine::Handle> stack_;
    RoutineWait wait_;
    uint64_t id_;
    bool done_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    bool pushed_ = false;
};

// Awaitables.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
