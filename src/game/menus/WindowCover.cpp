/*
 * Divides the window's pixel size by the canvas scale factor to get canvas units, so 1080 pixels
 * at scale 2 become 540.
 */
#include "game/menus/WindowCover.h"

#include "common/presentation/Utilities.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

void WindowCover::Apply() {
    platform::Transform& t = transform();
    const platform::UI::Canvas* canvas = Quillon::Common::Utilities::GetCanvas(t);
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    // Written as a negated test so that NaN, like zero or a negative scale, falls back to 1 before
    // the divisions.
    if (!(scale > 0)) scale = 1.f;
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({0, 0});
    t.SetSizeDelta({platform::Screen::width() / scale, platform::Screen::height() / scale});
}
