#pragma once
// A 2D physics body, integrated on the fixed steps by Physics2D (semi-implicit Euler: velocity
// first, then position), moving its object's transform. Dynamic bodies feel gravity and forces,
// kinematic bodies only move by their velocity, static bodies stay put.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // applied over the next fixed step
    Impulse,  // changes the velocity at once
};

class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    Vector2 velocity{0, 0};     // world units per second
    float angularVelocity = 0;  // degrees per second

    // Ignored by static and kinematic bodies.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    Vector2 position() const;
    bool isMoving() const { return bodyType != RigidbodyType2D::Static; }

    // One fixed step of dt seconds under `gravity`.
    void Step(float dt, Vector2 gravity);

    void Awake() override;

  private:
    float inverseMass() const { return mass > 0 ? 1.f / mass : 1.f; }

    Vector2 force_{0, 0};
};

}  // namespace platform
