/*
 * Throws a block off with a random sideways push and turns it while active. Acitve only sets
 * flags; the next Update applies the impulse once, and OnDisable stops the motion and straightens
 * the object for its next use.
 */
#include "game/modes/EffectDestroyBlock3D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using namespace platform;

void EffectDestroyBlock3D::Acitve() {
    jump = true;
    isUpdate = true;
}

// Looked up on first need and then kept; both callers check for null.
Rigidbody2D* EffectDestroyBlock3D::Body() {
    if (!body) body = GetComponent<Rigidbody2D>();
    return body.get();
}

void EffectDestroyBlock3D::Update() {
    if (!isUpdate) return;
    if (jump) {
        jumpForce.x = static_cast<float>(Random::Range(-100, 100));
        if (Rigidbody2D* b = Body()) {
            b->AddForce({jumpForce.x, jumpForce.y}, ForceMode2D::Impulse);
            b->gravityScale = 1;
        }
        jump = false;
    }
    transform().Rotate(m_EulerAngleVelocity * Time::deltaTime());
}

void EffectDestroyBlock3D::OnDisable() {
    jump = false;
    isUpdate = false;
    if (Rigidbody2D* b = Body()) {
        b->gravityScale = 0;
        b->velocity = {0, 0};
        b->angularVelocity = 0;
    }
    transform().SetLocalEulerAngles({0, 0, 0});
}
