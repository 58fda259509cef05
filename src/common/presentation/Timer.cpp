/*
 * Delayed tasks run as coroutines on the caller's component, while Tick is a plain accumulator
 * that the caller must feed with elapsed time.
 */
#include "common/presentation/Timer.h"

#include "platform/engine/GameObject.h"

namespace Quillon::Common {
namespace {

platform::Routine RunAfter(float delay, Timer::Task task) {
    co_await platform::WaitForSeconds(delay);
    if (task) task();
}

bool IsActive(const platform::Component& component) {
    return component.IsAlive() && component.gameObject().activeInHierarchy();
}

}  // namespace

void Timer::Schedule(platform::Component& component, float delay, Task task) {
    if (!IsActive(component)) return;
    component.StartCoroutine(RunAfter(delay, std::move(task)));
}

void Timer::StopSchedule(platform::Component& component) {
    if (!IsActive(component)) return;
    component.StopAllCoroutines();
}

// The excess is dropped: with alarmTime 1 and steps of 0.4, the third call reaches 1.2, returns
// true and restarts from 0.
bool Timer::Tick(float time) {
    currentTime += time;
    if (currentTime > alarmTime) {
        currentTime = 0;
        return true;
    }
    return false;
}

}  // namespace Quillon::Common
