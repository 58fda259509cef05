/*
 * Static accessors over one TimeState that the frame loop owns and binds. Reads and writes go
 * straight to the bound state, so a setter's change is seen by the next read. Until a state is
 * bound they use a local fallback with default values.
 */
#include "platform/engine/Time.h"

namespace platform {
namespace {
TimeState fallback;
TimeState* bound = &fallback;
}  // namespace

// Binding null returns to the fallback, so the bound pointer is never null and the accessors need
// no check.
void Time::Bind(TimeState* state) { bound = state ? state : &fallback; }
TimeState* Time::state() { return bound; }

float Time::deltaTime() { return bound->inFixedStep ? bound->fixedDeltaTime : bound->deltaTime; }
float Time::time() { return static_cast<float>(bound->inFixedStep ? bound->fixedTime : bound->time); }
double Time::timeAsDouble() { return bound->time; }
float Time::unscaledDeltaTime() { return bound->unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(bound->unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(bound->realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return bound->realtimeSinceStartup; }
float Time::fixedDeltaTime() { return bound->fixedDeltaTime; }
// Zero, negative and NaN lengths all fail the test and become 0.02, so the stored step is
// positive.
void Time::SetFixedDeltaTime(float seconds) { bound->fixedDeltaTime = seconds > 0 ? seconds : 0.02f; }
float Time::timeScale() { return bound->timeScale; }
void Time::SetTimeScale(float scale) { bound->timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return bound->frameCount; }
bool Time::inEndOfFrame() { return bound->inEndOfFrame; }

}  // namespace platform
