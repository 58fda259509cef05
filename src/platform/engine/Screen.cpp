/*
 * Answers display queries from the bound ScreenState, which is a built-in one until Bind supplies
 * another. Setters write to that same state.
 */
#include "platform/engine/Screen.h"

namespace platform {
namespace {
ScreenState fallback;
ScreenState* bound = &fallback;
}  // namespace

// Just the pointer is kept, so the state must outlive its binding; null goes back to the built-in
// one.
void Screen::Bind(ScreenState* state) { bound = state ? state : &fallback; }
int Screen::width() { return bound->width; }
int Screen::height() { return bound->height; }
float Screen::dpi() { return bound->dpi; }
bool Screen::fullScreen() { return bound->fullScreen; }
Rect Screen::safeArea() {
    if (!bound->safeAreaSet) return {0, 0, float(bound->width), float(bound->height)};
    return bound->safeArea;
}
void Screen::SetSize(int width, int height) {
    // Zero or negative sides are stored as 1.
    bound->width = width > 0 ? width : 1;
    bound->height = height > 0 ? height : 1;
}
void Screen::SetSafeArea(Rect area) {
    bound->safeArea = area;
    bound->safeAreaSet = true;
}
void Screen::SetDpi(float dpi) { bound->dpi = dpi; }
void Screen::SetFullScreen(bool fullScreen) { bound->fullScreen = fullScreen; }

}  // namespace platform
