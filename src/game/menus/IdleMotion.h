#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"

// A gentle endless motion for decoration: the object bobs up and down, sways and breathes around
// where it was placed, on a sine of the game clock.
class IdleMotion : public Quillon::Common::ComponentBase {
  public:
    float period = 2.f;   // seconds of one cycle
    float phase = 0.f;    // fraction of a cycle the motion is ahead
    float bob = 0.f;      // reference units up and down
    float sway = 0.f;     // degrees either way
    float breathe = 0.f;  // fraction of the scale added at the peak
    bool still = false;   // reduced motion: rests where it was placed

    void Start() override;
    void Update() override;

  private:
    platform::Vector2 origin_;
    float originAngle_ = 0;
};
