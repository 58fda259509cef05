#pragma once
// One-shot delayed callbacks bound to a component, and a small repeating alarm.
//
// A scheduled task is a routine of the component it is bound to, so it ends unrun when that
// component's object is deactivated or destroyed first.
#include <functional>

#include "platform/engine/Component.h"

namespace Quillon::Common {

class Timer {
  public:
    using Task = std::function<void()>;

    // Runs `task` once, `delay` seconds of game time from now. Dropped silently when the
    // component's object is not active in the hierarchy.
    static void Schedule(platform::Component& component, float delay, Task task);
    // Stops every routine of the component (its pending tasks and any other routine it runs).
    static void StopSchedule(platform::Component& component);

    Timer() = default;
    explicit Timer(float time) : alarmTime(time) {}

    // True (and back to 0) once more than alarmTime has been added up.
    bool Tick(float time);
    void Clear() { currentTime = 0; }

    float alarmTime = 0;
    float currentTime = 0;
};

}  // namespace Quillon::Common
