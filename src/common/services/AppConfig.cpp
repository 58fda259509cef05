/*
 * Turns a JSON body into a table of typed values. Parse checks the outer shape, then TypedMap and
 * Typed call each other to walk nested objects and arrays, with WholeNumber choosing the type of
 * integers. The result owns copies of its values, so neither the body nor the JSON tree has to
 * outlive it.
 */
#include "common/services/AppConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace Quillon::Common {
namespace {

AppConfigValue Typed(const nlohmann::json& node);

// std::in_range compares by value across signedness: 2147483647 stays an int32_t, while 2147483648
// becomes a double.
template <class Number>
AppConfigValue WholeNumber(Number number) {
    // Too big for 32 bits: the nearest double keeps it readable as a number.
    if (std::in_range<int32_t>(number)) return {static_cast<int32_t>(number)};
    return {static_cast<double>(number)};
}

// Nulls have no type of their own and are left out.
AppConfigMap TypedMap(const nlohmann::json& object) {
    AppConfigMap map;
    for (const auto& [key, node] : object.items()) {
        if (!node.is_null()) map.emplace(key, Typed(node));
    }
    return map;
}

AppConfigValue Typed(const nlohmann::json& node) {
    switch (node.type()) {
        case nlohmann::json::value_t::boolean:
            return {node.get<bool>()};
        case nlohmann::json::value_t::number_integer:
            return WholeNumber(node.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return WholeNumber(node.get<uint64_t>());
        case nlohmann::json::value_t::number_float:
            return {node.get<double>()};
        case nlohmann::json::value_t::string:
            return {node.get<std::string>()};
        case nlohmann::json::value_t::array: {
            AppConfigList list;
            for (const auto& item : node) {
                // Dropping nulls shifts later items: [1, null, 2] gives a list of two, with 2 at
                // index 1.
                if (!item.is_null()) list.push_back(Typed(item));
            }
            return {std::move(list)};
        }
        case nlohmann::json::value_t::object:
            return {TypedMap(node)};
        // Both callers skip nulls before coming here, so this is only a fallback for the remaining
        // JSON kinds.
        default:
            return {std::string()};
    }
}

}  // namespace

std::optional<AppConfig> AppConfig::Parse(std::string_view body) {
    std::string why;
    std::optional<nlohmann::json> root = platform::Json::Parse(body, kMaxBodyBytes, &why);
    if (!root) {
        platform::Log::Warning("[AppConfig] The body cannot be read: " + why);
        return std::nullopt;
    }
    // A wrong shape returns without a log entry, so reporting it is left to the caller.
    if (!root->is_object()) return std::nullopt;
    auto dict = root->find("dict");
    if (dict == root->end() || !dict->is_object()) return std::nullopt;
    return AppConfig{TypedMap(*dict)};
}

}  // namespace Quillon::Common
