/*
 * Turns game happenings into named events with text parameters and passes them to the reporting
 * services. The specific methods fix the event and parameter names and funnel through LogEvent
 * into Send, the single point that forwards events. Start separately asks the analytics SDK to
 * check its dependencies and stores the resulting app handle. Send does not look at that handle,
 * so events are forwarded whether or not the check has answered.
 */
#include "common/services/AnalyticsManager.h"

#include <map>

#include "platform/sdks/EngineAnalytics.h"
#include "platform/sdks/SocialSdk.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

void AnalyticsManager::Start() {
    platform::AnalyticsSdk& sdk = platform::AnalyticsSdk::Instance();
    // The lambda copies the shared_ptr instead of capturing this, so an answer arriving after the
    // component's destruction still writes into live memory.
    sdk.CheckAndFixDependenciesAsync([app = app_, &sdk](platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
            app->store(sdk.DefaultInstance());
            return;
        }
        platform::Log::Error(std::string("[AnalyticsManager] Could not resolve all analytics "
                                         "dependencies: ") +
                             platform::DependencyStatusName(status));
    });
}

void AnalyticsManager::Send(const std::string& eventName, const Parameters& parameters) {
    platform::AnalyticsSdk::Instance().LogEvent(eventName, parameters);
    // The other two services take a map: parameters end up sorted by name and a repeated name
    // survives once, while the analytics SDK gets the list in its given order.
    const std::map<std::string, std::string> byName(parameters.begin(), parameters.end());
    platform::SocialSdk& social = platform::SocialSdk::Instance();
    if (social.IsInitialized()) social.LogAppEvent(eventName, std::nullopt, byName);
    platform::EngineAnalytics::CustomEvent(eventName, byName);
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Send(eventName, {});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName1,
                                const std::string& parameterValue1) {
    Send(eventName, {{parameterName1, parameterValue1}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameterName1,
                                const std::string& parameterValue1,
                                const std::string& parameterName2,
                                const std::string& parameterValue2) {
    Send(eventName, {{parameterName1, parameterValue1}, {parameterName2, parameterValue2}});
}

void AnalyticsManager::LogLevelStart(int levelIndex) {
    LogEvent("level_start", "level_name", std::to_string(levelIndex));
}

// Completion is reported as level_end, with the same level_name parameter as level_start, so the
// two can be matched.
void AnalyticsManager::LogLevelComplete(int levelIndex) {
    LogEvent("level_end", "level_name", std::to_string(levelIndex));
}

void AnalyticsManager::LogShowRewardedAd(const std::string& location) {
    LogEvent("show_rewarded_ad", "location", location);
}

void AnalyticsManager::LogRewardedAdNotLoaded(const std::string& location) {
    LogEvent("rewarded_ad_not_loaded", "location", location);
}

void AnalyticsManager::LogEarnRewards(const std::string& location) {
    LogEvent("earn_rewards", "location", location);
}

void AnalyticsManager::LogClaimAchievement(const std::string& location) {
    LogEvent("claim_achievement", "location", location);
}

void AnalyticsManager::LogRateApp(int stars) {
    LogEvent("rate_app", "stars", std::to_string(stars));
}

void AnalyticsManager::LogOpenAppLink(const std::string& packageId, const std::string& location) {
    LogEvent("open_app_link", "id", packageId, "location", location);
}

}  // namespace Quillon::Common
