#pragma once
// Small general operations of the library.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Canvas.h"

namespace Quillon::Common {

class Utilities {
  public:
    // A routine to start on a component: waits `delay` seconds of game time, then calls `action`
    // when it is set.
    static platform::Routine DelaySeconds(std::function<void()> action, float delay);

    // The first canvas on the transform's object or above it; null outside any canvas.
    static platform::UI::Canvas* GetCanvas(const platform::Transform& transform);

    template <class T>
    static void SwapValue(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // The save writer: no whitespace, members in insertion order, integers as plain decimals,
    // booleans as true/false, texts quoted and escaped.
    static std::string ConvertToJsonString(const nlohmann::ordered_json& value);
    static std::string ConvertToJsonString(const nlohmann::json& value);
};

}  // namespace Quillon::Common
