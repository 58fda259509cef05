#include "game/modes/JsonArray.h"

#include "platform/services/Json.h"
#include <nlohmann/json.hpp>

namespace JsonArray {

// The text the wrapper object dumps to, written around the array's own text: the resume record is
// written after every action, and a wrapper object would copy the whole array first.
std::string ToJson(const json& array) {
    return WrapText(array.is_array() ? array.dump() : std::string("[]"));
}

std::string WrapText(const std::string& arrayText) {
    return "{\"private_ad\":" + arrayText + "}";
}

std::optional<json> Read(const std::string& text) {
    std::optional<json> parsed = platform::Json::ParseOrdered(text, kMaxTextBytes);
    if (parsed && parsed->is_object()) {
        auto it = parsed->find("private_ad");
        if (it != parsed->end() && it->is_array()) return std::move(*it);
    }
    return std::nullopt;
}

json FromJson(const std::string& text) {
    return Read(text).value_or(json::array());
}

}  // namespace JsonArray
