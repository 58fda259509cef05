/*
 * Applies forces to a body: AddForce changes the velocity at once or saves up force, and Step
 * turns the saved force into velocity, then motion.
 */
#include "platform/engine/Rigidbody2D.h"

#include "platform/engine/Physics2D.h"

namespace platform {

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        velocity += force * inverseMass();
    else
        force_ += force;
}

Vector2 Rigidbody2D::position() const {
    return transform().position().xy();
}

void Rigidbody2D::Awake() {
    gameObject().world().GetSystem<Physics2D>().Add(this);
}

void Rigidbody2D::Step(float dt, Vector2 gravity) {
    // Taken and cleared before the type checks, so force saved while dynamic cannot act after a
    // spell as static or kinematic.
    const Vector2 force = force_;
    force_ = {0, 0};
    if (bodyType == RigidbodyType2D::Static) return;
    if (bodyType == RigidbodyType2D::Dynamic) {
        velocity += (gravity * gravityScale + force * inverseMass()) * dt;
    }
    Transform& t = transform();
    const Vector3 p = t.position();
    t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    if (angularVelocity != 0) t.Rotate({0, 0, angularVelocity * dt});
}

}  // namespace platform
