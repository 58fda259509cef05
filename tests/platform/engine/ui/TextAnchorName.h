#pragma once
// The nine text anchors by name, for the tests that go through all of them.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/engine/ui/TextAnchor.h"

inline std::string_view TextAnchorName(platform::TextAnchor anchor) {
    // In the order of the enumeration.
    constexpr std::array<std::string_view, 9> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
    const auto index = static_cast<size_t>(anchor);
    return index < names.size() ? names[index] : "Unknown";
}
