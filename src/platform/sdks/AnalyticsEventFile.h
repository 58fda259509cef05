#pragma once
// Where the analytics stand-ins deliver: every event becomes one JSON line
//   {"sink":"analytics","name":"level_start","params":{"level_name":"0"},"time":1700000000}
// appended to analytics.jsonl in the data folder ("time": seconds since 1970, UTC). Thread-safe.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace platform {

class AnalyticsEventFile {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static std::filesystem::path Path();
    // A line that cannot be written is logged and dropped; the game goes on.
    static void Append(std::string_view sink, std::string_view name,
                       const nlohmann::ordered_json& params,
                       std::optional<double> valueToSum = std::nullopt);
};

}  // namespace platform
