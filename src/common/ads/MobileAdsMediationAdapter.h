#pragma once
// The ads manager's adapter over the ad-mediation SDK. It registers the manager's three ad units,
// turns the manager's requests into SDK calls, and turns the SDK's rewarded-video events, which
// arrive on the SDK's own thread, into work on the main thread through InvokeOnMainThread, in
// the order the events arrived: retries of failed loads, the caller's close and reward callbacks,
// and the request of the next video after one has been shown, has failed to play or has expired.
//
// A plain object owned by the manager; its routines run on the manager.
#include <memory>
#include <string>

#include "common/ads/MobileAdsAdapter.h"

namespace Quillon::Common {

class MobileAdsManager;

class MobileAdsMediationAdapter : public MobileAdsAdapter {
  public:
    explicit MobileAdsMediationAdapter(MobileAdsManager& manager);
    // Drops the SDK subscriptions; events already queued for the main thread then do nothing.
    ~MobileAdsMediationAdapter() override;
    MobileAdsMediationAdapter(const MobileAdsMediationAdapter&) = delete;
    MobileAdsMediationAdapter& operator=(const MobileAdsMediationAdapter&) = delete;

    bool IsInterstitialLoaded() const override;
    bool IsRewardedLoaded() const override;
    float GetBannerHeightInPixels() override { return 0; }
    void LoadBannerAd() override {}
    bool ShowBannerAd() override { return false; }
    void HideBannerAd() override {}
    void LoadInterstitialAd() override {}
    bool ShowInterstitialAd() override { return false; }
    void LoadRewardedAd() override;
    bool ShowRewardedAd() override;
    void InitializeAds() override;
    void OnPauseChanged(bool /*isPaused*/) override {}

  private:
    struct Subscriptions;
    void SubscribeToEvents();

    void OnLoaded();
    void OnLoadFailed(const std::string& message);
    void OnExpired();
    void OnFailedToPlay(const std::string& message);
    void OnReceivedReward(const std::string& label, float amount);
    void OnClosed();

    MobileAdsManager& manager_;
    // Alive as long as this adapter; the queued work holds it weakly.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    std::unique_ptr<Subscriptions> subscriptions_;
};

}  // namespace Quillon::Common
