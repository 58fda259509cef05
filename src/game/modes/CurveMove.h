#pragma once
#include <functional>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// Flies its object along a quadratic curve to where a target stood when the flight began.
class CurveMove : public Quillon::Common::ComponentBase {
  public:
    float speed = 1;  // progress per second: 1 takes one second
    float elapsedTime = 0;
    bool isUpdate = false;
    platform::Vector3 p0, p1, p2;  // start, control and end points
    std::function<void()> triggerFinish;

    platform::Transform* GetTarget() const { return target.get(); }

    // Starts a flight from the object's current position towards `target`; the object is then
    // put at `position`, and `action` runs on arrival.
    void Move(platform::Transform& target, platform::Vector3 position,
              std::function<void()> action);

    void Update() override;

  private:
    platform::Ref<platform::Transform> target;
};
