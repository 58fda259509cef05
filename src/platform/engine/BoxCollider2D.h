#pragma once
// A rectangle of `size` local units centred on `offset`.
#include "platform/engine/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};

    Shape2D worldShape() const override;
};

}  // namespace platform
