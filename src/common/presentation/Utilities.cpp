/*
 * Thin helpers over the platform layer for a delayed callback, a parent canvas lookup and JSON
 * writing.
 */
#include "common/presentation/Utilities.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Json.h"

namespace Quillon::Common {

// Taking the action by value lets the coroutine frame own it across the wait; a reference could
// dangle by then.
platform::Routine Utilities::DelaySeconds(std::function<void()> action, float delay) {
    co_await platform::WaitForSeconds(delay);
    if (action) action();
}

platform::UI::Canvas* Utilities::GetCanvas(const platform::Transform& transform) {
    return transform.gameObject().GetComponentInParent<platform::UI::Canvas>();
}

std::string Utilities::ConvertToJsonString(const nlohmann::ordered_json& value) {
    return platform::Json::Dump(value);
}

std::string Utilities::ConvertToJsonString(const nlohmann::json& value) {
    return platform::Json::Dump(value);
}

}  // namespace Quillon::Common
