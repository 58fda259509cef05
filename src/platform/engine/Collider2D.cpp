#include "platform/engine/Collider2D.h"

#include "platform/engine/Physics2D.h"
#include "platform/engine/Rigidbody2D.h"

namespace platform {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>();
}

void Collider2D::Awake() {
    gameObject().world().GetSystem<Physics2D>().Add(this);
}

}  // namespace platform
