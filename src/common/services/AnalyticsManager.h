#pragma once
// The one place where the game reports what players do. Each event is a name with up to two text
// parameters and goes to three sinks, in this order: the analytics SDK, the social SDK's app-event
// log (only once that SDK is initialised) and the engine's analytics service.
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "platform/sdks/AnalyticsSdk.h"

namespace Quillon::Common {

class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
  public:
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& parameterName1,
                  const std::string& parameterValue1);
    void LogEvent(const std::string& eventName, const std::string& parameterName1,
                  const std::string& parameterValue1, const std::string& parameterName2,
                  const std::string& parameterValue2);

    void LogLevelStart(int levelIndex);
    void LogLevelComplete(int levelIndex);
    void LogShowRewardedAd(const std::string& location);
    void LogRewardedAdNotLoaded(const std::string& location);
    void LogEarnRewards(const std::string& location);
    void LogClaimAchievement(const std::string& location);
    void LogRateApp(int stars);
    void LogOpenAppLink(const std::string& packageId, const std::string& location);

    // The analytics SDK's default application, once its dependencies are ready; else null.
    const platform::AnalyticsApp* app() const { return app_->load(); }

    // The dependency check runs in the background; its answer only stores the handle or logs.
    void Start() override;

  private:
    using Parameters = std::vector<platform::AnalyticsSdk::Parameter>;
    void Send(const std::string& eventName, const Parameters& parameters);

    // Shared with the check's completion, which may come after this component is gone.
    std::shared_ptr<std::atomic<const platform::AnalyticsApp*>> app_ =
        std::make_shared<std::atomic<const platform::AnalyticsApp*>>(nullptr);
};

}  // namespace Quillon::Common
