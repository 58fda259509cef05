#pragma once
// The game's single entry point to advertising: rewarded videos watched for a second chance or a
// booster. It starts the ads once the publisher SDK manager exists, loads a rewarded video in
// advance, reloads after every show and retries failed loads. Banners and interstitials are
// never requested or shown.
//
// The SDK manager lives in a layer above this library, so it announces itself through
// SetSdkManagerReady(predicate): the start-up polls the predicate every second (real time)
// until it answers true. Until it is set the predicate answers false and the ads never start.
//
// Settings (docs/settings.md): ads.banner_unit_id, ads.interstitial_unit_id,
// ads.rewarded_unit_id, ads.retry_load_if_failed, ads.retry_wait_seconds.
#include <functional>
#include <memory>
#include <string>

#include "common/ads/MobileAdsAdapter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Quillon::Common {

class MobileAdsManager : public platform::Component {
  public:
    using Callback = std::function<void()>;

    static void RegisterSettings();
    // Null restores the default, which answers false.
    static void SetSdkManagerReady(std::function<bool()> sdkManagerExists);

    // The registered instance; else the first one in the scene; else a new object
    // "MobileAdsManager" carrying one.
    static MobileAdsManager* Instance();

    // Reads the settings; the scene may change the fields before the first frame.
    MobileAdsManager();
    ~MobileAdsManager() override;

    std::string bannerAndroidId;
    std::string interstitialAndroidId;
    std::string rewardedAndroidId;
    bool retryLoadIfFailed = true;
    float retryWaitTime = 1;

    // Pending callbacks of the rewarded video on screen; the adapter runs and clears them.
    Callback OnRewardedAdClosed;
    Callback OnRewarded;
    // Fired once, when the ads have started.
    platform::Event<> OnInitialized;

    bool IsInitialized() const { return isInstanceInitialized && isAdsInitialized; }
    bool IsInterstitialLoaded() const;
    bool IsRewardedLoaded() const;
    float GetBannerHeightInPixels() const { return 0; }
    void LoadBannerAd() {}
    void LoadInterstitialAd() {}
    void LoadRewardedAd();
    bool ShowBannerAd() { return false; }
    void HideBannerAd();
    // Shows no interstitial: runs onClosed at once and answers false.
    bool ShowInterstitialAd(Callback onClosed);
    // Callers check IsRewardedLoaded() first. Before the ads start, onClosed runs at once and
    // the answer is false.
    bool ShowRewardedAd(Callback onClosed, Callback onRewarded);
    void InitializeAds();

    const std::string& GetBannerAdUnitId() const { return bannerAndroidId; }
    const std::string& GetInterstitialAdUnitId() const { return interstitialAndroidId; }
    const std::string& GetRewardedAdUnitId() const { return rewardedAndroidId; }
    bool RetryLoadIfFailed() const { return retryLoadIfFailed; }
    float RetryWaitTime() const { return retryWaitTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void InitializeInstance();
    platform::Routine StartAdsRoutine();
    void DoInitializeAds();
    static bool SdkManagerExists();

    static inline platform::Ref<MobileAdsManager> instance;
    static inline std::function<bool()> sdkManagerReady;

    std::unique_ptr<MobileAdsAdapter> adapter;
    bool isInstanceInitialized = false;
    bool isAdsInitialized = false;
    bool initializingAds = false;
};

}  // namespace Quillon::Common
