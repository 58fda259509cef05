#include "game/modes/JsonArray.h"

#include <nlohmann/json.hpp>

namespace JsonArray {

std::string ToJson(const json& array) {
    json wrapper = json::object();
    wrapper["private_ad"] = array.is_array() ? array : json::array();
    return wrapper.dump();
}

json FromJson(const std::string& text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        auto it = parsed.find("private_ad");
        if (it != parsed.end() && it->is_array()) return *it;
    }
    return json::array();
}

}  // namespace JsonArray
