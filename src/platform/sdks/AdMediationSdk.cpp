/*
 * Acts out a rewarded-video ad service inside the program: loads are timers, and the video is an
 * overlay in the current World. RequestRewardedVideo() takes a registered unit from Empty to
 * Loading, FinishLoad() to Ready or back to Empty, and ShowRewardedVideo() to Playing until
 * OnOverlayClosed() empties it; Expire() empties a Ready unit that was not shown. mutex_ guards
 * units_ and consent_, while events are raised by worker_ tasks that do not hold it, so handlers
 * can call back in.
 */
#include "platform/sdks/AdMediationSdk.h"

#include "platform/engine/World.h"
#include "platform/sdks/RewardedVideoOverlay.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace platform {
namespace {

constexpr const char* kBehaviourKey = "ads.stub_behaviour";
constexpr const char* kLoadSecondsKey = "ads.stub_load_seconds";
constexpr const char* kVideoSecondsKey = "ads.stub_video_seconds";
constexpr const char* kLifetimeKey = "ads.stub_video_lifetime_seconds";
constexpr const char* kRewardLabel = "reward";
constexpr float kRewardAmount = 1;

enum class Behaviour { Fill, NoFill, FailPlay };

// Read afresh at each call, so a changed setting counts from the next request or show.
Behaviour CurrentBehaviour() {
    const std::string value = Settings::Instance().GetString(kBehaviourKey);
    if (value == "nofill") return Behaviour::NoFill;
    if (value == "failplay") return Behaviour::FailPlay;
    if (value != "fill") {
        Log::Warning("[AdMediationSdk] Unknown " + std::string(kBehaviourKey) + " \"" + value +
                     "\", filling as usual");
    }
    return Behaviour::Fill;
}

}  // namespace

AdMediationSdk& AdMediationSdk::Instance() {
    static AdMediationSdk sdk;
    return sdk;
}

void AdMediationSdk::RegisterSettings() {
    Settings& settings = Settings::Instance();
    settings.Register(
        kBehaviourKey, "fill",
        "Ad stand-in: \"fill\", \"nofill\" (loads fail) or \"failplay\" (plays fail)");
    settings.Register(kLoadSecondsKey, 1.0, "Ad stand-in: seconds a rewarded video takes to load");
    settings.Register(kVideoSecondsKey, 5.0, "Ad stand-in: length of a rewarded video in seconds");
    settings.Register(kLifetimeKey, kVideoLifetimeSeconds,
                      "Ad stand-in: seconds a loaded rewarded video waits for its show");
}

AdMediationSdk::AdMediationSdk() {
    RegisterSettings();
}

AdMediationSdk::~AdMediationSdk() = default;

void AdMediationSdk::RegisterAdUnits(AdFormat format, const std::vector<std::string>& adUnitIds) {
    std::lock_guard lock(mutex_);
    for (const std::string& id : adUnitIds) {
        // Creates the entry for a new id; for a known one only the format changes, while its state
        // and generation stay.
        AdUnit& unit = units_[id];
        unit.format = format;
    }
}

bool AdMediationSdk::IsInterstitialReady(const std::string& /*adUnitId*/) const {
    return false;  // the stand-in has no interstitials to offer
}

void AdMediationSdk::RequestRewardedVideo(const std::string& adUnitId,
                                          const RewardedVideoRequest& /*request*/) {
    Log::Info("[AdMediationSdk] Requesting rewarded video for " + adUnitId);
    std::lock_guard lock(mutex_);
    auto found = units_.find(adUnitId);
    if (found == units_.end() || found->second.format != AdFormat::RewardedVideo) {
        worker_.Post([this, adUnitId] {
            OnRewardedVideoFailedEvent.Raise(adUnitId,
                                             "Ad unit is not registered for rewarded video");
        });
        return;
    }
    AdUnit& unit = found->second;
    if (unit.state == VideoState::Ready) {
        // A video already loaded is announced again without a new load, and its expiry still runs
        // from the first announcement.
        worker_.Post([this, adUnitId] { OnRewardedVideoLoadedEvent.Raise(adUnitId); });
        return;
    }
    if (unit.state != VideoState::Empty) return;  // one load at a time; none while one plays
    unit.state = VideoState::Loading;
    // Ties the timers of this load to it. If this load is number 3, its show makes the count 4 and
    // the next load 5, so an Expire() still waiting with 3 leaves the new video alone.
    const uint64_t generation = ++unit.generation;
    // Decided now rather than when the load ends, so a setting changed meanwhile does not affect
    // this load.
    const bool fill = CurrentBehaviour() != Behaviour::NoFill;
    worker_.PostAfter(
        Settings::Instance().GetFloat(kLoadSecondsKey),
        [this, adUnitId, generation, fill] { FinishLoad(adUnitId, generation, fill); });
}

void AdMediationSdk::FinishLoad(const std::string& adUnitId, uint64_t generation, bool fill) {
    {
        std::lock_guard lock(mutex_);
        auto found = units_.find(adUnitId);
        if (found == units_.end() || found->second.generation != generation ||
            found->second.state != VideoState::Loading) {
            return;
        }
        found->second.state = fill ? VideoState::Ready : VideoState::Empty;
    }
    if (!fill) {
        OnRewardedVideoFailedEvent.Raise(adUnitId, "No fill");
        return;
    }
    OnRewardedVideoLoadedEvent.Raise(adUnitId);
    // The lifetime is counted from after the loaded event has been raised. If a handler has shown
    // the video by then, the generation has moved on and Expire() returns early.
    worker_.PostAfter(Settings::Instance().GetFloat(kLifetimeKey),
                      [this, adUnitId, generation] { Expire(adUnitId, generation); });
}

void AdMediationSdk::Expire(const std::string& adUnitId, uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        auto found = units_.find(adUnitId);
        if (found == units_.end() || found->second.generation != generation ||
            found->second.state != VideoState::Ready) {
            return;
        }
        found->second.state = VideoState::Empty;
    }
    OnRewardedVideoExpiredEvent.Raise(adUnitId);
}

bool AdMediationSdk::HasRewardedVideo(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    auto found = units_.find(adUnitId);
    return found != units_.end() && found->second.state == VideoState::Ready;
}

// The caller must hold mutex_, as this walks units_ without locking.
bool AdMediationSdk::AnyPlayingLocked() const {
    for (const auto& [id, unit] : units_) {
        if (unit.state == VideoState::Playing) return true;
    }
    return false;
}

void AdMediationSdk::ShowRewardedVideo(const std::string& adUnitId,
                                       const std::string& /*customData*/) {
    Log::Info("[AdMediationSdk] Showing rewarded video for " + adUnitId);
    std::unique_lock lock(mutex_);
    // One video at a time across all units; this case raises no failure event, unlike the ones
    // below.
    if (AnyPlayingLocked()) {
        // The video on screen goes on; its events follow as usual.
        Log::Warning("[AdMediationSdk] A rewarded video is already playing");
        return;
    }
    auto found = units_.find(adUnitId);
    if (found == units_.end() || found->second.state != VideoState::Ready) {
        lock.unlock();
        FailToPlay(adUnitId, "No rewarded video is ready");
        return;
    }
    AdUnit& unit = found->second;
    ++unit.generation;  // the pending expiry no longer applies
    // In this mode loading works as usual and the failed show uses up the loaded video, so a new
    // request is needed.
    if (CurrentBehaviour() == Behaviour::FailPlay) {
        unit.state = VideoState::Empty;
        lock.unlock();
        FailToPlay(adUnitId, "The video could not be played");
        return;
    }
    // Set before the lock is released, so that a second show is turned away and OnOverlayClosed(),
    // which ignores units that are not Playing, accepts the close. StartOverlay() runs unlocked
    // because that callback takes mutex_.
    unit.state = VideoState::Playing;
    lock.unlock();
    if (!StartOverlay(adUnitId)) {
        {
            std::lock_guard relock(mutex_);
            units_[adUnitId].state = VideoState::Empty;
        }
        FailToPlay(adUnitId, "There is no scene to play the video in");
    }
}

void AdMediationSdk::FailToPlay(const std::string& adUnitId, std::string message) {
    worker_.Post([this, adUnitId, message = std::move(message)] {
        OnRewardedVideoFailedToPlayEvent.Raise(adUnitId, message);
    });
}

bool AdMediationSdk::StartOverlay(const std::string& adUnitId) {
    World* world = World::Current();
    if (world == nullptr) return false;
    RewardedVideoOverlay::Callbacks callbacks;
    callbacks.shown = [this, adUnitId] {
        worker_.Post([this, adUnitId] { OnRewardedVideoShownEvent.Raise(adUnitId); });
    };
    callbacks.rewarded = [this, adUnitId] {
        worker_.Post([this, adUnitId] {
            OnRewardedVideoReceivedRewardEvent.Raise(adUnitId, kRewardLabel, kRewardAmount);
        });
    };
    callbacks.clicked = [this, adUnitId] {
        // One task raises both events, which keeps leaving the application after the click.
        worker_.Post([this, adUnitId] {
            OnRewardedVideoClickedEvent.Raise(adUnitId);
            OnRewardedVideoLeavingApplicationEvent.Raise(adUnitId);
        });
    };
    callbacks.closed = [this, adUnitId] { OnOverlayClosed(adUnitId); };
    RewardedVideoOverlay::Create(*world, Settings::Instance().GetFloat(kVideoSecondsKey),
                                 !playerPresent_, std::move(callbacks));
    return true;
}

void AdMediationSdk::OnOverlayClosed(const std::string& adUnitId) {
    {
        std::lock_guard lock(mutex_);
        auto found = units_.find(adUnitId);
        if (found == units_.end() || found->second.state != VideoState::Playing) return;
        // Emptied before the closed event is posted, so a handler of that event can request the
        // next video straight away.
        found->second.state = VideoState::Empty;
    }
    worker_.Post([this, adUnitId] { OnRewardedVideoClosedEvent.Raise(adUnitId); });
}

void AdMediationSdk::GrantConsent() {
    Log::Info("[AdMediationSdk] Consent for personalised ads granted");
    std::lock_guard lock(mutex_);
    consent_ = true;
}

void AdMediationSdk::RevokeConsent() {
    Log::Info("[AdMediationSdk] Consent for personalised ads revoked");
    std::lock_guard lock(mutex_);
    consent_ = false;
}

std::optional<bool> AdMediationSdk::personalizedAdsConsent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

void AdMediationSdk::Reset() {
    worker_.Clear();
    std::lock_guard lock(mutex_);
    // Ids must be registered again after this. A FinishLoad() or Expire() that runs while the unit
    // is gone finds nothing and returns.
    units_.clear();
    // Back to no value, which callers can tell apart from false, the state RevokeConsent() leaves.
    consent_.reset();
}

}  // namespace platform
