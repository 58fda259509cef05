/*
 * Starts the ads once and passes the game's requests to the adapter. Awake registers the single
 * instance, Start launches a routine that polls until the SDK manager exists, and DoInitializeAds
 * then creates the adapter and asks for the first rewarded video. Until that point loads and hides
 * do nothing and a rewarded show closes at once. The callbacks of a show are kept in the manager,
 * where the adapter picks them up when the SDK reports the result.
 */
#include "common/ads/MobileAdsManager.h"

#include "common/ads/MobileAdsMediationAdapter.h"
#include "common/presentation/InvokeOnMainThread.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace Quillon::Common {
namespace {

constexpr const char* kBannerKey = "ads.banner_unit_id";
constexpr const char* kInterstitialKey = "ads.interstitial_unit_id";
constexpr const char* kRewardedKey = "ads.rewarded_unit_id";
constexpr const char* kRetryKey = "ads.retry_load_if_failed";
constexpr const char* kRetryWaitKey = "ads.retry_wait_seconds";
constexpr float kSdkManagerPollSeconds = 1;

}  // namespace

void MobileAdsManager::RegisterSettings() {
    platform::Settings& settings = platform::Settings::Instance();
    settings.Register(kBannerKey, "1b2a9c4e7d3f40a8b6e5c1d0f9a8b7c6", "Ad-unit id of the banner");
    settings.Register(kInterstitialKey, "2c3b0d5f8e4a41b9c7f6d2e1a0b9c8d7",
                      "Ad-unit id of the interstitial");
    settings.Register(kRewardedKey, "3d4c1e6a9f5b42cad8a7e3f2b1cad9e8",
                      "Ad-unit id of the rewarded video");
    settings.Register(kRetryKey, true, "Retry a rewarded video load that failed");
    settings.Register(kRetryWaitKey, 1.0, "Seconds before a failed rewarded video load is retried");
}

void MobileAdsManager::SetSdkManagerReady(std::function<bool()> sdkManagerExists) {
    sdkManagerReady = std::move(sdkManagerExists);
}

bool MobileAdsManager::SdkManagerExists() {
    // An unset predicate answers false, which keeps the start-up routine waiting.
    return sdkManagerReady && sdkManagerReady();
}

MobileAdsManager* MobileAdsManager::Instance() {
    MobileAdsManager* manager = instance.get();
    if (manager == nullptr) {
        platform::World* world = platform::World::Current();
        // Without a world there is nowhere to search or create, so callers must be ready for null.
        if (world == nullptr) return nullptr;
        manager = world->FindObjectOfType<MobileAdsManager>();
        if (manager == nullptr) {
            manager = world->CreateGameObject("MobileAdsManager")->AddComponent<MobileAdsManager>();
        }
    }
    manager->InitializeInstance();
    // A manager found in the scene may turn out to be a duplicate and be destroyed by the call
    // above; the registered one is returned then.
    return manager->IsAlive() ? manager : instance.get();
}

MobileAdsManager::MobileAdsManager() {
    // Registered before the reads below, so that the keys have their defaults.
    RegisterSettings();
    const platform::Settings& settings = platform::Settings::Instance();
    bannerAndroidId = settings.GetString(kBannerKey);
    interstitialAndroidId = settings.GetString(kInterstitialKey);
    rewardedAndroidId = settings.GetString(kRewardedKey);
    retryLoadIfFailed = settings.GetBool(kRetryKey);
    retryWaitTime = settings.GetFloat(kRetryWaitKey);
}

MobileAdsManager::~MobileAdsManager() = default;

// Called from both Awake and Instance(), whichever comes first; the flag makes the later call do
// nothing. A second manager destroys itself and leaves the registered one in place.
void MobileAdsManager::InitializeInstance() {
    if (isInstanceInitialized) return;
    if (instance && instance.get() != this) {
        platform::Log::Warning("Duplicate MobileAdsManager!");
        platform::GameObject::DestroyComponent(this);
        return;
    }
    instance = this;
    isInstanceInitialized = true;
    // The game has one scene for the whole run, so the manager outlives every screen as it is.
}

void MobileAdsManager::Awake() {
    InitializeInstance();
    // A duplicate was just destroyed and must not go on.
    if (!IsAlive()) return;
    // The SDK's results arrive on its own thread.
    InvokeOnMainThread::CreateInstance();
}

void MobileAdsManager::Start() {
    InitializeAds();
}

void MobileAdsManager::OnDestroy() {
    // A duplicate that is destroyed must not clear the registration of the real instance.
    if (instance.get() == this) instance.reset();
}

void MobileAdsManager::OnApplicationPause(bool paused) {
    if (adapter) adapter->OnPauseChanged(paused);
}

void MobileAdsManager::InitializeAds() {
    // Keeps a second routine from polling beside the first. A call after the start is harmless, as
    // DoInitializeAds returns early.
    if (initializingAds) return;
    StartCoroutine(StartAdsRoutine());
}

platform::Routine MobileAdsManager::StartAdsRoutine() {
    initializingAds = true;
    platform::Log::Info("Initializing ads");
    // The predicate is tested before the first wait, so an SDK manager that is already there costs
    // no delay.
    while (!SdkManagerExists()) {
        co_await platform::WaitForSecondsRealtime(kSdkManagerPollSeconds);
        platform::Log::Info("Wait sdk manager...");
    }
    initializingAds = false;
    DoInitializeAds();
}

void MobileAdsManager::DoInitializeAds() {
    // The wait may have been long: only the registered instance goes on, and only once.
    if (instance.get() != this || isAdsInitialized) return;
    adapter = std::make_unique<MobileAdsMediationAdapter>(*this);
    adapter->InitializeAds();
    // Set once the adapter exists and before the event, so that a handler of OnInitialized can
    // already load or show a video. The methods that test this flag rely on it to mean that
    // adapter is not null.
    isAdsInitialized = true;
    OnInitialized.Invoke();
    LoadRewardedAd();
}

bool MobileAdsManager::IsInterstitialLoaded() const {
    return adapter != nullptr && adapter->IsInterstitialLoaded();
}

bool MobileAdsManager::IsRewardedLoaded() const {
    return adapter != nullptr && adapter->IsRewardedLoaded();
}

void MobileAdsManager::LoadRewardedAd() {
    if (isAdsInitialized) adapter->LoadRewardedAd();
}

void MobileAdsManager::HideBannerAd() {
    if (isAdsInitialized) adapter->HideBannerAd();
}

bool MobileAdsManager::ShowInterstitialAd(Callback onClosed) {
    if (onClosed) onClosed();
    return false;
}

bool MobileAdsManager::ShowRewardedAd(Callback onClosed, Callback onRewarded) {
    if (!isAdsInitialized) {
        if (onClosed) onClosed();
        return false;
    }
    // Stored before the show, because the adapter takes them from here when the video is rewarded
    // or closed. A further call replaces callbacks still pending.
    OnRewardedAdClosed = std::move(onClosed);
    OnRewarded = std::move(onRewarded);
    return adapter->ShowRewardedAd();
}

}  // namespace Quillon::Common
