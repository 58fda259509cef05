#pragma once
// The display as the backend reports it: size in pixels, dots per inch and the safe area (pixels,
// y upwards from the bottom edge).
#include "platform/engine/Math.h"

namespace platform {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 96;
    Rect safeArea{0, 0, 540, 960};
    bool safeAreaSet = false;  // follows the size unless a backend set it
    bool fullScreen = false;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static bool fullScreen();
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);
    static void SetFullScreen(bool fullScreen);
    static void Bind(ScreenState* state);
};

}  // namespace platform
