#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/ITriggerHandler2D.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"

// A destroyer that flies across the board along one of its own axes and removes every occupied
// cell it touches. It needs a collider and a moving body on its object to feel the cells.
class BoosterMoveDestroy : public Quillon::Common::ComponentBase,
                           public platform::ITriggerHandler2D {
  public:
    static constexpr float kStepDelay = 0.8f;  // after Move, the removals are recorded as one step

    float speed = 1;         // world units per second
    bool horizontal = true;  // along its own horizontal axis, else its vertical axis
    platform::Ref<platform::Rigidbody2D> body2D;

    bool IsMoving() const { return moving_; }
    void Move(platform::Vector3 position);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    bool moving_ = false;
};
