#pragma once
// What the ads manager needs of an ad SDK, in slot order.
namespace Quillon::Common {

class MobileAdsAdapter {
  public:
    virtual ~MobileAdsAdapter();

    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsRewardedLoaded() const = 0;
    virtual float GetBannerHeightInPixels() = 0;
    virtual void LoadBannerAd() = 0;
    virtual bool ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual bool ShowInterstitialAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual bool ShowRewardedAd() = 0;
    virtual void InitializeAds() = 0;
    // The application was paused or resumed.
    virtual void OnPauseChanged(bool isPaused) = 0;
};

}  // namespace Quillon::Common
