/*
 * Registers colliders with the world's physics and caches the body that moves them, searching
 * again only when the world's structure version changes.
 */
#include "platform/engine/Collider2D.h"

#include "platform/engine/Physics2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/World.h"

namespace platform {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const uint64_t version = gameObject().world().structureVersion();
    if (bodyFoundAt_ != version) {
        body_ = GetComponentInParent<Rigidbody2D>();
        // Set on a miss too, so that isn't repeated either.
        bodyFoundAt_ = version;
    }
    return body_.get();
}

void Collider2D::Awake() {
    gameObject().world().GetSystem<Physics2D>().Add(this);
}

}  // namespace platform
