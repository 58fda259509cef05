/*
 * Insets the top and bottom edges of one UI rectangle by the strips of the display outside the
 * safe area, converted from screen pixels to canvas units, and logs the figures.
 */
#include "common/framework/AdjustRectForSafeArea.h"

#include <charconv>
#include <string>

#include "common/presentation/Utilities.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"

namespace Quillon::Common {
namespace {

// The shortest text that reads back as the same number ("48", "1740", "26.666666").
std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

}  // namespace

void AdjustRectForSafeArea::Start() {
    AdjustScreen();
}

void AdjustRectForSafeArea::AdjustScreen() {
    platform::Transform* rect = RectT();
    if (!rect) return;
    const platform::Rect safe = platform::Screen::safeArea();
    const float topArea = static_cast<float>(platform::Screen::height()) - safe.yMax();
    const float bottomArea = safe.yMin();
    const platform::UI::Canvas* canvas = Utilities::GetCanvas(*rect);
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    // The negated test also sends NaN to 1, along with zero and negative factors; the divisions
    // below need a positive scale.
    if (!(scale > 0)) scale = 1.f;
    const float topOffset = topArea / scale;
    const float bottomOffset = bottomArea / scale;
    platform::Log::Info("yMin " + Number(safe.yMin()) + " yMax " + Number(safe.yMax()) +
                        " topAreaHeightInPixels " + Number(topArea) + " bottomAreaHeightInPixels " +
                        Number(bottomArea) + " topOffset " + Number(topOffset) + " bottomOffset " +
                        Number(bottomOffset));
    // The top inset is negative because offsetMax counts upwards: 120 pixels above the safe area
    // at scale 2.5 give a y of -48.
    rect->SetOffsetMax({rect->offsetMax().x, -topOffset});
    rect->SetOffsetMin({rect->offsetMin().x, bottomOffset});
}

}  // namespace Quillon::Common
