/*
 * Turns linear progress into eased progress. Evaluate clamps t, takes u = 1 - t as the distance
 * left, and picks a formula. The Out curves are built from u, which mirrors the In curves, while
 * elastic and bounce go to helpers.
 */
#include "platform/engine/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace platform {
namespace {
constexpr float kBack = 1.70158f;  // about a 10% overshoot

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four arcs of one parabola: at t = 1 / 2.75 the first reaches 7.5625 / 2.75² = 1, where the
    // next begins.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    if (t <= 0) return 0;
    // The formula alone would end at about 1.0005, because 2^-10 * 0.5 is left over.
    if (t >= 1) return 1;
    constexpr float period = 2 * Mathf::PI / 3;
    return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * period) + 1;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::OutBack:
            // At t = 0 this is 1 - 2.70158 + 1.70158 = 0.
            return 1 + (kBack + 1) * -u * u * u + kBack * u * u;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace platform
