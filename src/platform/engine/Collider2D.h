#pragma once
// Base of the 2D colliders. A collider takes part in point queries and overlap checks while it is
// enabled and its object is active. Its world shape follows its transform's position, rotation
// and scale (with the parents'). There is no collision response: overlaps only raise trigger
// callbacks, whether or not isTrigger is set.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Shape2D.h"

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
  public:
    Vector2 offset{0, 0};  // local units, from the object's origin
    bool isTrigger = false;

    virtual Shape2D worldShape() const = 0;
    bool OverlapPoint(Vector2 worldPoint) const { return worldShape().Contains(worldPoint); }
    // The body that moves this collider: the nearest Rigidbody2D on its object or above.
    Rigidbody2D* attachedRigidbody() const;
    // Enabled, on an active object.
    bool isQueryable() const { return isActiveAndEnabled(); }

    // Joins the world's physics (a subclass that overrides Awake calls this one).
    void Awake() override;

  private:
    // The last look-up of the body and the world's structure version it was made at.
    mutable Ref<Rigidbody2D> body_;
    mutable uint64_t bodyFoundAt_ = 0;
};

}  // namespace platform
