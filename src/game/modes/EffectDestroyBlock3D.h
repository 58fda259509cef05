#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"

// A block that jumps off the board and tumbles as it falls. The engine's physics is planar, so
// the object's 2D body takes the push (the depth part of jumpForce has no axis to act on) while
// the tumble turns the object about all three axes.
class EffectDestroyBlock3D : public Quillon::Common::ComponentBase {
  public:
    bool jump = false;
    bool isUpdate = false;
    platform::Vector3 jumpForce{0, 0, 0};             // x drawn at each jump; y and z authored
    platform::Vector3 m_EulerAngleVelocity{0, 0, 0};  // degrees per second

    // Arms a burst for the next frame.
    void Acitve();
    platform::Rigidbody2D* Body();

    void Update() override;
    void OnDisable() override;

  private:
    platform::Ref<platform::Rigidbody2D> body;
};
