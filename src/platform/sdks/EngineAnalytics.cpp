/*
 * Copies a name-value map into a JSON object, in the map's key order, and appends it under the
 * sink "engine".
 */
#include "platform/sdks/EngineAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/sdks/AnalyticsEventFile.h"

namespace platform {

void EngineAnalytics::CustomEvent(const std::string& name, const EventData& data) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) params[key] = value;
    AnalyticsEventFile::Append("engine", name, params);
}

}  // namespace platform
