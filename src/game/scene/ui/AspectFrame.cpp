/*
 * Fits the canvas to the window, at start and again every frame, so a resize needs no event.
 */
#include "game/scene/ui/AspectFrame.h"

#include <algorithm>

#include "platform/engine/Screen.h"

float AspectFrame::ScaleFor(int width, int height) {
    // A 1600 x 1000 window is capped at 750 wide, giving 750 / 1080 = 0.69; 540 x 1200 keeps 540
    // and gives 0.5. The floor of 0.05 keeps the scale above zero for an empty window.
    const float frameWidth = std::min(static_cast<float>(width), height * kWidestAspect);
    return std::max(0.05f, frameWidth / kReferenceWidth);
}

void AspectFrame::Apply() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    const float s = ScaleFor(w, h);
    if (scaler) scaler->SetScaleFactor(s);
    platform::Transform& t = transform();
    t.SetAnchors({0.5f, 0}, {0.5f, 1});
    t.SetSizeDelta({kReferenceWidth, 0});
    t.SetAnchoredPosition({0, 0});
}
