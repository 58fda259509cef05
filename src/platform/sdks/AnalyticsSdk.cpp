/*
 * Answers each dependency check from a new thread and passes events on to the shared event file.
 * The check threads stay in a list guarded by the mutex until the destructor joins them; logging
 * uses none of that state.
 */
#include "platform/sdks/AnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "platform/sdks/AnalyticsEventFile.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsSdk& AnalyticsSdk::Instance() {
    static AnalyticsSdk sdk;
    return sdk;
}

AnalyticsSdk::~AnalyticsSdk() {
    std::lock_guard lock(mutex_);
    // Finished checks are still in the list, and destroying a std::thread that was not joined
    // would end the process.
    for (std::thread& check : checks_) check.join();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Everything the stand-in needs is part of the game itself.
    std::lock_guard lock(mutex_);
    // The thread starts at once, so the callback may run before this call has returned.
    checks_.emplace_back([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A name given twice keeps its first place in the order but takes the later value.
    for (const auto& [key, value] : parameters) params[key] = value;
    AnalyticsEventFile::Append("analytics", name, params);
}

}  // namespace platform
