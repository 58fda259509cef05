/*
 * Keeps a value within two limits, draws it by moving the anchors of a fill and a handle, and sets
 * it from the pointer. Pointer input becomes a fraction along the track in UpdateDrag, then a
 * value that is clamped and, if asked, rounded before it is stored. Drawing goes the other way,
 * from the value back to a fraction.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace platform::UI {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    // Needed even though Set also redraws, because Set returns early when the value still fits.
    // Raising the maximum from 10 to 20 with a value of 5 leaves the value alone but moves the
    // fill from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    // Rounds a fractional value at once, so 2.6 becomes 3 and listeners are told.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp requires ordered bounds, and the limits may be given in reverse.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide zero by zero.
    if (maxValue_ == minValue_) return 0;
    // Reversed limits work as well: 2 between a minimum of 10 and a maximum of 0 gives -8 / -10 =
    // 0.8.
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(n));
}

void Slider::SetFillRect(Transform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(Transform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == value_) return;
    value_ = next;
    // Stored and drawn before the event, so a listener finds the slider already up to date.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

bool Slider::horizontal() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (Transform* fill = fillRect_.get()) {
        Vector2 min{0, 0}, max{1, 1};
        float& lo = horizontal() ? min.x : min.y;
        float& hi = horizontal() ? max.x : max.y;
        // The fill grows from the end where the value starts: at 0.3 it spans 0..0.3, or 0.7..1
        // when reversed.
        if (reversed())
            lo = 1 - n;
        else
            hi = n;
        fill->SetAnchors(min, max);
    }
    if (Transform* handle = handleRect_.get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Both anchors meet at one point along the axis, so the handle keeps its own length there
        // and stretches only across it.
        const float at = reversed() ? 1 - n : n;
        if (horizontal())
            min.x = max.x = at;
        else
            min.y = max.y = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(Vector2 screenPoint) {
    // The area the value runs along: the handle's parent, else the fill's, else the slider.
    Transform* area = &transform();
    if (Transform* h = handleRect_.get(); h && h->parent())
        area = h->parent();
    else if (Transform* f = fillRect_.get(); f && f->parent())
        area = f->parent();
    const Rect r = area->rect();
    const Vector3 local = area->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const float length = horizontal() ? r.width : r.height;
    if (length <= 0) return;
    // Subtracting the rectangle's origin allows for any pivot: with r.x = -100, a width of 200 and
    // local.x = 50, t is 0.75.
    float t = horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base call comes first because it records the press that OnDrag asks for; the value then
    // jumps to the pointer without waiting for a drag.
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    UpdateDrag(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    // A drag whose press was refused, or was dropped when the control stopped being interactable,
    // does not move the value.
    if (!IsInteractable() || !isPointerDown()) return;
    UpdateDrag(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // The handle follows the first small movement instead of waiting for the drag threshold.
    data.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace platform::UI
