/*
 * Works out the pose afresh each frame from the clock and the placed pose, so no drift builds up.
 */
#include "game/menus/IdleMotion.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void IdleMotion::Start() {
    origin_ = transform().anchoredPosition();
    originAngle_ = transform().localEulerAngles().z;
}

void IdleMotion::Update() {
    if (!(period > 0)) return;
    platform::Transform& t = transform();
    if (still) {
        if (bob != 0) t.SetAnchoredPosition(origin_);
        if (sway != 0) t.SetLocalEulerAngles({0, 0, originAngle_});
        if (breathe != 0) t.SetLocalScale({1, 1, 1});
        return;
    }
    const float turn = static_cast<float>(platform::Time::timeAsDouble() / period) + phase;
    const float s = std::sin(turn * 2.f * platform::Mathf::PI);
    if (bob != 0) t.SetAnchoredPosition({origin_.x, origin_.y + bob * s});
    // The cosine puts sway a quarter cycle ahead of the bob.
    if (sway != 0)
        t.SetLocalEulerAngles(
            {0, 0, originAngle_ + sway * std::cos(turn * 2.f * platform::Mathf::PI)});
    if (breathe != 0) {
        // Maps the sine from -1..1 to 0..1, so a breathe of 0.1 scales between 1 and 1.1.
        const float k = 1.f + breathe * 0.5f * (1.f + s);
        t.SetLocalScale({k, k, 1});
    }
}
