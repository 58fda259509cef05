/*
 * Compares the screen's size with the last one seen on every frame and rescales the element only
 * when it differs.
 */
#include "game/flow/ScaleToScreen.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace {
platform::Vector2 ScreenSize() {
    return {static_cast<float>(platform::Screen::width()),
            static_cast<float>(platform::Screen::height())};
}
}  // namespace

void ScaleToScreen::Start() {
    lastResolution = ScreenSize();
}

void ScaleToScreen::Update() {
    const platform::Vector2 now = ScreenSize();
    if (now.x == lastResolution.x && now.y == lastResolution.y) return;
    lastResolution = now;
    RefreshScale();
}

void ScaleToScreen::RefreshScale() {
    const float height = transform().rect().height;
    // The negated test also refuses a NaN height; a reference height of 1920 over a height of 960
    // gives scale 2.
    if (!scaler || !(height > 0)) return;
    const float r = scaler->referenceResolution().y / height;
    transform().SetLocalScale({r, r, 1});
}
