#pragma once
// Our stand-in for an analytics SDK. At start the app asks it to check (and where it can, repair)
// its dependencies; the answer arrives on a thread of the SDK's own. Events carry text
// parameters in the order given and are delivered to analytics.jsonl (AnalyticsEventFile).
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};

const char* DependencyStatusName(DependencyStatus status);

// The SDK's default application, the handle an app keeps once the dependencies are ready.
struct AnalyticsApp {
    std::string name;
};

class AnalyticsSdk {
  public:
    using Parameter = std::pair<std::string, std::string>;  // name, value

    static AnalyticsSdk& Instance();

    AnalyticsSdk() = default;
    // Waits for the checks still running.
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // `done` runs on another thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Valid for the life of the process.
    const AnalyticsApp* DefaultInstance() const { return &defaultApp_; }

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

  private:
    AnalyticsApp defaultApp_{"[DEFAULT]"};
    std::mutex mutex_;
    std::vector<std::thread> checks_;
};

}  // namespace platform
