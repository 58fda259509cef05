#pragma once
// Our stand-in for an ad-mediation SDK. Ad units are registered per format; a rewarded video is
// requested, "loads" on the SDK's own thread after a delay, and plays as a full-window overlay
// with a countdown (RewardedVideoOverlay). Every event is raised on the SDK's thread, as a real
// SDK's are, so handlers must hand their work to the main thread themselves.
//
// Settings (docs/settings.md): ads.stub_behaviour ("fill", "nofill": every load fails,
// "failplay": loads succeed, every play fails), ads.stub_load_seconds, ads.stub_video_seconds,
// ads.stub_video_lifetime_seconds.
//
// The overlay's close button is pressed by the player. Where no player is present (headless
// runs, the default) the overlay closes itself one second after the countdown; the windowed game
// calls SetPlayerPresent(true).
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdks/SdkEvent.h"
#include "platform/sdks/SdkWorker.h"

namespace platform {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

class AdMediationSdk {
  public:
    // The location value for "unknown".
    static constexpr double kUnknownLocation = 99999;
    // How long a loaded video may wait for its show, by default.
    static constexpr double kVideoLifetimeSeconds = 3600;

    struct RewardedVideoRequest {
        std::string mediationSettings;
        std::string keywords;
        std::string userDataKeywords;
        double latitude = kUnknownLocation;
        double longitude = kUnknownLocation;
        std::string customerId;
    };

    static AdMediationSdk& Instance();
    static void RegisterSettings();

    AdMediationSdk();
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    // Main thread.
    void RegisterAdUnits(AdFormat format, const std::vector<std::string>& adUnitIds);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& request);
    bool HasRewardedVideo(const std::string& adUnitId) const;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData = "");

    void GrantConsent();
    // A headless run: the SDK's delays (a video's load) run on the game's time, which
    // AdvanceClock moves before each frame; it then lets the SDK's thread raise the events due
    // (the frames run faster than the clock, and a script must see events in frame order). The
    // bound only guards against a task that hangs: on a loaded machine the thread may wait long
    // for a core, and a frame that went on without its event would play another game.
    void UseGameClock() { worker_.UseGameClock(); }
    void AdvanceClock(double seconds) { worker_.Advance(seconds, std::chrono::seconds(10)); }
    void RevokeConsent();
    // Nothing until consent was granted or revoked.
    std::optional<bool> personalizedAdsConsent() const;

    void SetPlayerPresent(bool present) { playerPresent_ = present; }
    bool playerPresent() const { return playerPresent_; }

    // Forgets ad units, loaded videos, consent and work not yet done, as at a fresh start.
    void Reset();

    // Raised on the SDK's thread. The first value of each is the ad-unit id.
    SdkEvent<std::string> OnRewardedVideoLoadedEvent;
    SdkEvent<std::string, std::string> OnRewardedVideoFailedEvent;  // error message
    SdkEvent<std::string> OnRewardedVideoExpiredEvent;
    SdkEvent<std::string> OnRewardedVideoShownEvent;
    SdkEvent<std::string> OnRewardedVideoClickedEvent;
    SdkEvent<std::string, std::string> OnRewardedVideoFailedToPlayEvent;           // error message
    SdkEvent<std::string, std::string, float> OnRewardedVideoReceivedRewardEvent;  // label, amount
    SdkEvent<std::string> OnRewardedVideoClosedEvent;
    SdkEvent<std::string> OnRewardedVideoLeavingApplicationEvent;

  private:
    enum class VideoState { Empty, Loading, Ready, Playing };
    struct AdUnit {
        AdFormat format = AdFormat::Banner;
        VideoState state = VideoState::Empty;
        uint64_t generation = 0;  // tells a finished load or expiry whether it is still current
    };

    void FinishLoad(const std::string& adUnitId, uint64_t generation, bool fill);
    void Expire(const std::string& adUnitId, uint64_t generation);
    void FailToPlay(const std::string& adUnitId, std::string message);
    bool StartOverlay(const std::string& adUnitId);
    void OnOverlayClosed(const std::string& adUnitId);
    bool AnyPlayingLocked() const;

    mutable std::mutex mutex_;
    std::map<std::string, AdUnit> units_;
    std::optional<bool> consent_;
    std::atomic<bool> playerPresent_ = false;
    SdkWorker worker_;  // last: stops before the state it works on goes
};

}  // namespace platform
