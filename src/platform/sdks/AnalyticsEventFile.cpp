/*
 * Turns one analytics event into a line of JSON and appends it to a file in the data folder. The
 * line is built before the lock is taken, so callers on several threads wait for each other only
 * while one of them writes.
 */
#include "platform/sdks/AnalyticsEventFile.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/Clock.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace platform {
namespace {
std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

std::filesystem::path AnalyticsEventFile::Path() {
    return DataFolder::Path() / kFileName;
}

void AnalyticsEventFile::Append(std::string_view sink, std::string_view name,
                                const nlohmann::ordered_json& params,
                                std::optional<double> valueToSum) {
    nlohmann::ordered_json line;
    line["sink"] = sink;
    line["name"] = name;
    // Params that are null, an array or a plain value are recorded as {}, so "params" is an object
    // in each line.
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    if (valueToSum) line["valueToSum"] = *valueToSum;
    line["time"] = Clock::NowUtc();
    const std::string text = Json::Dump(line) + "\n";

    const std::filesystem::path path = Path();
    std::lock_guard lock(FileMutex());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    out.flush();
    // A failed open also leaves the stream in a failed state, so this one check after the flush
    // covers opening, writing and flushing.
    if (!out)
        Log::Error("[Analytics] Could not write the event \"" + std::string(name) + "\" to " +
                   path.string());
}

}  // namespace platform
