/*
 * Blends a graphic's colour and tests points against its rectangle. CrossFadeColor with a positive
 * duration only records a fade; Update advances it, and drawColor picks up the tint reached so
 * far.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"

namespace platform::UI {

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::CrossFadeColor(Color target, float duration) {
    if (duration <= 0) {
        tint_ = tintFrom_ = tintTo_ = target;
        tintDuration_ = tintElapsed_ = 0;
        return;
    }
    // Starting from the present tint keeps a fade that interrupts another from jumping.
    tintFrom_ = tint_;
    tintTo_ = target;
    tintElapsed_ = 0;
    tintDuration_ = duration;
}

Color Graphic::drawColor() const {
    Color c = color_ * tint_;
    c.a *= rendererAlpha_;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const Transform& t = transform();
    if (!t.isRect()) return false;
    // The screen point is taken as a world point at z 0, so canvas world units are screen pixels
    // here.
    const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const Rect r = t.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void Graphic::Awake() {
    if (!transform().isRect()) transform().MakeRect();
}

void Graphic::Update() {
    if (tintDuration_ <= 0) return;
    tintElapsed_ += Time::unscaledDeltaTime();
    const float t = tintElapsed_ / tintDuration_;
    tint_ = Color::Lerp(tintFrom_, tintTo_, t);
    if (t >= 1) tintDuration_ = 0;
}

}  // namespace platform::UI
