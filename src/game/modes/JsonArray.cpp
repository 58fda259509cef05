#include "game/modes/JsonArray.h"

#include "platform/services/Json.h"
#include <nlohmann/json.hpp>

namespace JsonArray {

std::string ToJson(const json& array) {
    json wrapper = json::object();
    wrapper["private_ad"] = array.is_array() ? array : json::array();
    return wrapper.dump();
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
