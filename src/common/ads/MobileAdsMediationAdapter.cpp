/*
 * Connects the manager to the ad-mediation SDK for rewarded videos. InitializeAds registers the ad
 * units and subscribes to the SDK's events; each handler copies the event's values and queues the
 * real work for the main thread. There the work logs, runs the manager's pending callbacks or
 * requests another video, so that a new one is loading after a close or an expiry. Queued work is
 * skipped once the adapter is gone, and destroying the subscriptions removes the handlers from the
 * SDK.
 */
#include "common/ads/MobileAdsMediationAdapter.h"

#include <any>
#include <string>

#include "common/ads/MobileAdsManager.h"
#include "common/presentation/InvokeOnMainThread.h"
#include "common/presentation/Utilities.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

using platform::AdMediationSdk;
using platform::Log::Info;

// Remembers how to undo each subscription and does so when destroyed, so the SDK keeps no handler
// that refers to a dead adapter.
struct MobileAdsMediationAdapter::Subscriptions {
    std::vector<std::function<void()>> undo;
    ~Subscriptions() {
        for (auto& unsubscribe : undo) unsubscribe();
    }
    template <class Event, class Handler>
    void Add(Event& event, Handler handler) {
        const int token = event.Subscribe(std::move(handler));
        // Holds the event by reference: the event must outlive this list, as those of the SDK's
        // shared instance are meant to.
        undo.push_back([&event, token] { event.Unsubscribe(token); });
    }
};

// The manager owns its adapter, so the reference stays valid for the adapter's lifetime.
MobileAdsMediationAdapter::MobileAdsMediationAdapter(MobileAdsManager& manager)
    : manager_(manager) {}

// Defined here, where Subscriptions is a complete type and its owner can delete it.
MobileAdsMediationAdapter::~MobileAdsMediationAdapter() = default;

bool MobileAdsMediationAdapter::IsInterstitialLoaded() const {
    return AdMediationSdk::Instance().IsInterstitialReady(manager_.GetInterstitialAdUnitId());
}

bool MobileAdsMediationAdapter::IsRewardedLoaded() const {
    // Asks the SDK each time; no loaded flag is kept here that could go stale after a show or an
    // expiry.
    return AdMediationSdk::Instance().HasRewardedVideo(manager_.GetRewardedAdUnitId());
}

void MobileAdsMediationAdapter::LoadRewardedAd() {
    // No mediation settings, keywords or customer id; the location is unknown.
    AdMediationSdk::Instance().RequestRewardedVideo(manager_.GetRewardedAdUnitId(),
                                                    AdMediationSdk::RewardedVideoRequest{});
}

bool MobileAdsMediationAdapter::ShowRewardedAd() {
    AdMediationSdk::Instance().ShowRewardedVideo(manager_.GetRewardedAdUnitId());
    // True means that the show was requested. Whether the video played is known later, from the
    // events.
    return true;
}

// Requests no video itself; the manager does that after this returns, when the handlers are
// already in place to hear the result.
void MobileAdsMediationAdapter::InitializeAds() {
    Info("[MobileAdsMediationAdapter] Starting the ad-mediation SDK");
    AdMediationSdk& sdk = AdMediationSdk::Instance();
    sdk.RegisterAdUnits(platform::AdFormat::Banner, {manager_.GetBannerAdUnitId()});
    sdk.RegisterAdUnits(platform::AdFormat::Interstitial, {manager_.GetInterstitialAdUnitId()});
    sdk.RegisterAdUnits(platform::AdFormat::RewardedVideo, {manager_.GetRewardedAdUnitId()});
    SubscribeToEvents();
}

namespace {

// Queues work for the main thread; it runs only while the adapter that queued it lives. Called
// on the SDK's thread, so it holds nothing of the adapter but that weak lifeline.
class MainThreadQueue {
  public:
    explicit MainThreadQueue(std::weak_ptr<int> alive) : alive_(std::move(alive)) {}
    template <class Work>
    void operator()(Work work) const {
        InvokeOnMainThread::Action(
            [alive = alive_, work = std::move(work)](const std::any&) {
                // Tested when the work runs, not when it is queued, since the adapter may be
                // destroyed in between.
                if (!alive.expired()) work();
            },
            {});
    }

  private:
    std::weak_ptr<int> alive_;
};

}  // namespace

// Each handler captures the event's values and queues; `this` is used on the main thread only.
void MobileAdsMediationAdapter::SubscribeToEvents() {
    AdMediationSdk& sdk = AdMediationSdk::Instance();
    // Subscribing again would replace the list, and destroying the old one removes its handlers,
    // so no event is handled twice.
    subscriptions_ = std::make_unique<Subscriptions>();
    Subscriptions& s = *subscriptions_;
    // Copied into each handler, so a handler does not depend on this local variable.
    const MainThreadQueue queue(lifetime_);
    s.Add(sdk.OnRewardedVideoLoadedEvent,
          [queue, this](const std::string&) { queue([this] { OnLoaded(); }); });
    s.Add(sdk.OnRewardedVideoFailedEvent,
          [queue, this](const std::string&, const std::string& message) {
              // The message is captured by value, because the SDK's reference need not last until
              // the main thread gets to the work.
              queue([this, message] { OnLoadFailed(message); });
          });
    s.Add(sdk.OnRewardedVideoExpiredEvent,
          [queue, this](const std::string&) { queue([this] { OnExpired(); }); });
    s.Add(sdk.OnRewardedVideoShownEvent,
          [queue](const std::string&) { queue([] { Info("Rewarded shown"); }); });
    s.Add(sdk.OnRewardedVideoClickedEvent,
          [queue](const std::string&) { queue([] { Info("Rewarded clicked"); }); });
    s.Add(sdk.OnRewardedVideoFailedToPlayEvent,
          [queue, this](const std::string&, const std::string& message) {
              queue([this, message] { OnFailedToPlay(message); });
          });
    s.Add(sdk.OnRewardedVideoReceivedRewardEvent,
          [queue, this](const std::string&, const std::string& label, float amount) {
              queue([this, label, amount] { OnReceivedReward(label, amount); });
          });
    s.Add(sdk.OnRewardedVideoClosedEvent,
          [queue, this](const std::string&) { queue([this] { OnClosed(); }); });
    s.Add(sdk.OnRewardedVideoLeavingApplicationEvent,
          [queue](const std::string&) { queue([] { Info("Rewarded leaving application"); }); });
}

// Nothing to store: callers learn of the video through IsRewardedLoaded.
void MobileAdsMediationAdapter::OnLoaded() {
    Info("Rewarded loaded");
}

// Schedules one new load per failure. If that load fails too, this runs again, so with a wait of 1
// second the attempts go on about a second apart, plus the time each load takes, until one
// succeeds.
void MobileAdsMediationAdapter::OnLoadFailed(const std::string& message) {
    platform::Log::Warning("Rewarded failed to load: " + message);
    if (!manager_.RetryLoadIfFailed()) return;
    Info("Rewarded retry loading...");
    MobileAdsManager* manager = &manager_;
    // The delayed work holds the manager, not the adapter, and goes through its LoadRewardedAd,
    // which checks that the ads have started.
    manager_.StartCoroutine(Utilities::DelaySeconds([manager] { manager->LoadRewardedAd(); },
                                                    manager_.RetryWaitTime()));
}

void MobileAdsMediationAdapter::OnExpired() {
    Info("Rewarded expired");
    // The video is gone as after a show; without a new request none would come until a close.
    LoadRewardedAd();
}

void MobileAdsMediationAdapter::OnFailedToPlay(const std::string& message) {
    platform::Log::Warning("Rewarded failed to play " + message);
    manager_.OnRewardedAdClosed = nullptr;
    manager_.OnRewarded = nullptr;
    LoadRewardedAd();
}

// The label and amount are only logged; what the player gets is decided by the callback.
void MobileAdsMediationAdapter::OnReceivedReward(const std::string& label, float amount) {
    Info("Rewarded earn reward: " + label + " " + platform::Json::FloatToString(amount));
    // Taken out first: the callback may start the next show, which sets new ones.
    MobileAdsManager::Callback onRewarded = std::move(manager_.OnRewarded);
    // A moved-from std::function has no specified content, so it is emptied explicitly. A repeated
    // reward event then finds no callback and grants nothing more.
    manager_.OnRewarded = nullptr;
    if (onRewarded) onRewarded();
}

void MobileAdsMediationAdapter::OnClosed() {
    Info("Rewarded closed");
    // Taken out before it runs, as with the reward, so that callbacks set by a show started inside
    // it are not cleared.
    MobileAdsManager::Callback onClosed = std::move(manager_.OnRewardedAdClosed);
    manager_.OnRewardedAdClosed = nullptr;
    if (onClosed) onClosed();
    // The closed video is used up, so the next one is requested now to be ready in advance.
    LoadRewardedAd();
}

}  // namespace Quillon::Common
