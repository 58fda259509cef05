/*
 * Moves a content rectangle under a viewport in answer to drags, the wheel and its own momentum.
 * Positions are compared in the viewport's local units, and CalculateOffset supplies the
 * correction back into range that dragging, scrolling and settling share. A drag records its start
 * in OnBeginDrag and is recomputed from there on each OnDrag, while LateUpdate springs, coasts or
 * clamps once the drag is over. During a drag LateUpdate also measures the velocity that coasting
 * later uses. Listeners hear of movement through NotifyIfMoved, which compares against the last
 * reported position.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform::UI {
namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Resistance past the edge: the further out, the less the content follows the pointer.
float RubberDelta(float overStretching, float viewSize) {
    // The result has the sign of the overshoot and approaches viewSize without reaching it. For an
    // overshoot of 100 in a view of 200: 100 * 0.55 / 200 + 1 = 1.275, and (1 - 1 / 1.275) * 200
    // is about 43, so the content shows 43 units past the edge.
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.f : 1.f;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped spring towards target, keeping velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step has passed the target, or when it started there and did not rise above
    // it; snapping stops the spring from swinging through.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = viewport()->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Without content the result is a default box. The general path below converts world corners into
// viewport space, which copes with rotation and deeper nesting.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const Transform* c = content_.get();
    if (!c) return {};
    const Transform* view = viewport();
    // A content right under the viewport is measured in the viewport's own units, so that the
    // bounds hold while a popup's zoom still has the whole view scaled to nothing.
    if (c->parent() == view && c->localEulerAngles().z == 0) {
        const Rect r = c->rect();
        const Vector3 at = c->localPosition(), scale = c->localScale();
        const Vector2 a{at.x + r.xMin() * scale.x, at.y + r.yMin() * scale.y};
        const Vector2 b{at.x + r.xMax() * scale.x, at.y + r.yMax() * scale.y};
        // A negative scale swaps the two corners, so they are sorted again per axis.
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = view->InverseTransformPoint(corners[i]);
        // Seeding from the first corner keeps the default box's own values out of the result.
        if (i == 0) b.min = b.max = p.xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Measures the content as it stands now plus delta, so callers pass a move not yet applied. With a
// view of 0..100 and content at -150..50 after the move, the far edge falls short and the offset
// is +50. Axes that are switched off report 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        const float cMin = Axis(content.min, axis), cMax = Axis(content.max, axis);
        const float vMin = Axis(view.min, axis), vMax = Axis(view.max, axis);
        // Content smaller than the view sticks to the top (x: left) edge.
        if (cMax - cMin <= vMax - vMin) {
            Axis(offset, axis) = axis == 0 ? vMin - cMin : vMax - cMax;
        } else if (cMin > vMin) {
            Axis(offset, axis) = vMin - cMin;
        } else if (cMax < vMax) {
            Axis(offset, axis) = vMax - cMax;
        }
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float range = Axis(content.size(), axis) - Axis(view.size(), axis);
    const float fromMin = Axis(view.min, axis) - Axis(content.min, axis);
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (range <= 0) return fromMin > 0 ? 1.f : 0.f;
    // Not clamped: an elastic overshoot reads below 0 or above 1. A view of 0..100 over content of
    // -150..150 gives 150 / 200 = 0.75.
    return fromMin / range;
}

// Writes the anchored position directly, so it also moves an axis whose dragging is switched off.
// The shift is in viewport units, which match anchored units because the content is the viewport's
// child.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Transform* c = content_.get();
    if (!c) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float range = Axis(content.size(), axis) - Axis(view.size(), axis);
    const float wantedMin = Axis(view.min, axis) - value * std::max(0.f, range);
    const float shift = wantedMin - Axis(content.min, axis);
    if (std::abs(shift) < 0.001f) return;
    Vector2 pos = c->anchoredPosition();
    Axis(pos, axis) += shift;
    c->SetAnchoredPosition(pos);
    // Otherwise leftover coasting would carry the content away from the requested place.
    Axis(velocity_, axis) = 0;
    NotifyIfMoved();
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

// Each axis notifies on its own, so a change of both can raise two events, the first with the new
// x and the old y.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Drags, wheel moves and settling go through here, so a switched-off axis keeps its current
// coordinate.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Transform* c = content_.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::LocalCursor(Vector2 screen) const {
    return viewport()->InverseTransformPoint({screen.x, screen.y, 0}).xy();
}

// Stops coasting content when it is grabbed, before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    pointerStartCursor_ = LocalCursor(data.position);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    // Measured from the start of the drag, not from the previous event, so the resistance applied
    // below does not pile up from one event to the next.
    const Vector2 delta = LocalCursor(data.position) - pointerStartCursor_;
    Vector2 position = contentStartPosition_ + delta;
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This lands exactly on the edge; Elastic then gives back a damped part of the overshoot. An
    // offset of -100 in a view of 200 ends about 43 units beyond the edge, while Clamped stays on
    // it.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) != 0) {
                Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(view.size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel away from the user shows what is above
    if (vertical_ && !horizontal_) {
        // With a single free axis the stronger wheel component drives it, so an ordinary vertical
        // wheel can scroll a horizontal list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - content_->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag, even if the component is enabled
    // again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    Transform* c = content_.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            // Past the edge the spring replaces coasting but starts from its velocity, so a fling
            // runs into the edge smoothly.
            if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = v;
                Axis(position, axis) =
                    SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis),
                               speed, elasticity_, dt);
                v = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second however many frames that took.
                v *= std::pow(decelerationRate_, dt);
                if (std::abs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The content has not moved yet, so the pending step is passed as the delta.
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0 && hasPrevPosition_) {
        const Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in a dt * 10 share of the newest speed, half of it at 0.05 s, so one jerky frame
        // does not decide the fling.
        velocity_ = velocity_ + (fresh - velocity_) * std::min(1.f, dt * 10);
    }
    // Recorded after the settling step and also outside drags, so the first sample of a drag does
    // not span older movement.
    prevPosition_ = c->anchoredPosition();
    hasPrevPosition_ = true;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 now = normalizedPosition();
    if (std::abs(now.x - lastNotified_.x) < 1e-5f && std::abs(now.y - lastNotified_.y) < 1e-5f) {
        return;
    }
    // The starting value of -1e9 marks that nothing was recorded yet; the first call only stores
    // the position and raises no event.
    const bool first = lastNotified_.x < -1e8f;
    lastNotified_ = now;
    if (!first) onValueChanged.Invoke(now);
}

}  // namespace platform::UI
