#pragma once
// The display as the backend reports it.
#include "platform/engine/Math.h"

namespace platform {

struct ScreenInfo {
    int width = 0;   // pixels
    int height = 0;  // pixels
    float dpi = 0;   // 0 when the display does not say
    Rect safeArea;   // pixels, y upwards from the bottom edge of the display
};

}  // namespace platform
