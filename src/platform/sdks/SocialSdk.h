#pragma once
// Our stand-in for a social SDK used for app-install and app-open measurement. Initialisation
// completes asynchronously, on the main thread at the start of the next frame; app activations
// and app events are delivered to analytics.jsonl (sink "social"); the advertiser-tracking switch
// is kept and logged. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

class SocialSdk {
  public:
    using Parameters = std::map<std::string, std::string>;

    static SocialSdk& Instance();

    bool IsInitialized() const { return initialized_; }
    // `onInitComplete` runs once initialisation is over; the SDK never hides the game, so
    // `onHideGame` is never called.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame = {});
    // An app open, for the install and retention measurement.
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Parameters& parameters);

    void SetAdvertiserTrackingEnabled(bool enabled);
    std::optional<bool> advertiserTrackingEnabled() const { return trackingEnabled_; }

    // Back to the state before initialisation (a fresh start in the same process).
    void Reset();

  private:
    void CompleteInit(const std::function<void()>& onInitComplete);

    bool initialized_ = false;
    std::optional<bool> trackingEnabled_;
};

}  // namespace platform
