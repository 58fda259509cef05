#pragma once
// Base of the library's UI components: shortcuts to the object's rectangle and opacity group, and
// three canned effects (shake, pulse, twist) built on UIAnimation. Each effect is a routine of this
// component, so it ends with the object's deactivation; starting one again restarts it.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class Transform;
namespace UI {
class CanvasGroup;
}
}  // namespace platform

namespace Quillon::Common {

class UIComponent : public ComponentBase {
  public:
    // The object's transform when it is a UI rectangle, else null.
    platform::Transform* RectT() const;
    // The cached opacity group; the object's own (added when missing) when none is cached.
    platform::UI::CanvasGroup* CG();

    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    void Pulse(float origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    void ShakeRight(float origX, float animDuration, float shakeForce);
    // Stops the routine, if any, and clears the handle.
    void StopRoutine(platform::RoutineHandle& routine);

    bool IsShaking() const { return static_cast<bool>(shakeRoutine); }
    bool IsPulsing() const { return static_cast<bool>(pulseRoutine); }
    bool IsTwisting() const { return static_cast<bool>(twistRoutine); }

  protected:
    platform::RoutineHandle shakeRoutine;
    platform::RoutineHandle pulseRoutine;
    platform::RoutineHandle twistRoutine;
    platform::Ref<platform::UI::CanvasGroup> canvasGroup;

  private:
    platform::Routine ShakeRoutine(float origX, int shakeAmount, float shakeForce,
                                   float shakeAnimDuration);
    platform::Routine PulseRoutine(float origScale, int pulseAmount, float pulseForce,
                                   float pulseAnimDuration);
    platform::Routine TwistRoutine(int twistAmount, float twistForce, float twistAnimDuration);
    void StartEffect(platform::RoutineHandle& slot, platform::Routine routine);
    void Rotate(float from, float to, float duration);
    void ScaleTo(float to, float duration);
};

}  // namespace Quillon::Common
