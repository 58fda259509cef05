/*
 * Moves a point smoothly towards a target by one time step, carrying the velocity from call to
 * call.
 */
#include "platform/engine/Math.h"

namespace platform::Mathf {

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, which stays within (0, 1] for x >= 0.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Do not overshoot the target.
    const Vector3 toTarget = target - current;
    const Vector3 toOutput = output - target;
    if (toTarget.x * toOutput.x + toTarget.y * toOutput.y + toTarget.z * toOutput.z > 0) {
        output = target;
        // output equals target by now, so the velocity becomes zero.
        velocity = (output - target) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

}  // namespace platform::Mathf
