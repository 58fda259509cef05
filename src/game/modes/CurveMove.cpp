/*
 * Flies an object along a quadratic Bezier curve: Move stores the points and the callback, and
 * Update advances the progress until it reaches 1.
 */
#include "game/modes/CurveMove.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using namespace platform;

void CurveMove::Move(Transform& destination, Vector3 position, std::function<void()> action) {
    isUpdate = true;
    // Read before SetPosition below, so the curve starts where the object stood, not at
    // `position`.
    p0 = transform().position();
    p2 = destination.position();
    p1 = {p2.x + Random::Range(1.f, 3.f), p0.y * 1.2f, 0};
    target = &destination;
    triggerFinish = std::move(action);
    transform().SetPosition(position);
    elapsedTime = 0;
}

void CurveMove::Update() {
    if (!isUpdate) return;
    elapsedTime += Time::deltaTime() * speed;
    if (elapsedTime >= 1) {
        transform().SetPosition(p2);
        isUpdate = false;
        // The callback may start the next flight or put the object away.
        if (triggerFinish) {
            // A copy is called because the callback may call Move, which replaces triggerFinish.
            const std::function<void()> finish = triggerFinish;
            finish();
        }
        return;
    }
    const float t = elapsedTime;
    const float u = 1 - t;
    transform().SetPosition(p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t));
}
