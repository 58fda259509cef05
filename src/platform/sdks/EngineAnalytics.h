#pragma once
// Our stand-in for the engine's own analytics service: custom events with a name-value map,
// delivered to analytics.jsonl (sink "engine"). Thread-safe.
#include <map>
#include <string>

namespace platform {

class EngineAnalytics {
  public:
    using EventData = std::map<std::string, std::string>;

    static void CustomEvent(const std::string& name, const EventData& data);
};

}  // namespace platform
