#pragma once
// A circle of `radius` local units around `offset`. An uneven scale makes no ellipse: the larger
// of the two scale factors sizes the circle.
#include "platform/engine/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    Shape2D worldShape() const override;
};

}  // namespace platform
