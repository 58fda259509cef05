/*
 * Polls the touch at index 0 each frame and turns its phases into showing, moving and hiding one
 * sprite. Fades are tweens targeted at this component, so killing the tweens of that target before
 * a new state begins keeps two fades from fighting over the alpha.
 */
#include "common/presentation/TouchVisualizer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tweens.h"

namespace Quillon::Common {

void TouchVisualizer::Start() {
    if (touchSpriteRenderer) touchSpriteRenderer->SetEnabled(false);
}

void TouchVisualizer::Update() {
    if (!touchSpriteRenderer || platform::Input::touchCount() == 0) return;
    const platform::Touch touch = platform::Input::GetTouch(0);
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            OnTouchDown(touch.position);
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Canceled:
            OnTouchUp();
            break;
        default:
            // Moves count only after a touch-down was seen here, so a touch already under way does
            // not drag a hidden marker.
            if (isDragging) MoveTo(touch.position);
            break;
    }
}

void TouchVisualizer::OnDisable() {
    // The running tween calls back into this component, so it is ended here.
    platform::Tweens::Kill(this);
}

void TouchVisualizer::OnTouchDown(platform::Vector2 screen) {
    platform::Tweens::Kill(this);  // a fade-out still running must not hide the new marker
    // Placed at once, so it never shows for a frame where the last touch ended.
    MoveTo(screen);
    touchSpriteRenderer->SetEnabled(true);
    isDragging = true;
    if (fadeInOut) Fade(0.f, 1.f, false);
}

void TouchVisualizer::OnTouchUp() {
    platform::Tweens::Kill(this);
    if (fadeInOut) {
        Fade(1.f, 0.f, true);
    } else {
        touchSpriteRenderer->SetEnabled(false);
    }
    isDragging = false;
}

void TouchVisualizer::MoveTo(platform::Vector2 screen) {
    platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) return;
    platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The depth that comes back is replaced, which keeps the marker on the z = 0 plane wherever
    // the camera stands.
    world.z = 0;
    touchSpriteRenderer->transform().SetPosition(world);
}

void TouchVisualizer::SetAlpha(float alpha) {
    if (touchSpriteRenderer) {
        touchSpriteRenderer->SetColor(touchSpriteRenderer->color().WithAlpha(alpha));
    }
}

void TouchVisualizer::Fade(float from, float to, bool hideAtEnd) {
    // Applied at once, so the marker does not show its old alpha until the tween's first step.
    SetAlpha(from);
    platform::Ref<platform::SpriteRenderer> marker = touchSpriteRenderer;
    auto tween = platform::Tweens::Value(from, to, kFadeSeconds, [this](float a) {
                     SetAlpha(a);
                 }).SetTarget(this);
    if (hideAtEnd) {
        // Hiding waits for the end of the fade, and captures the renderer reference rather than
        // this component.
        tween.OnComplete([marker] {
            if (marker) marker->SetEnabled(false);
        });
    }
}

}  // namespace Quillon::Common
