/*
 * Activates the social SDK and passes the user's consent on to it. Awake starts two independent
 * paths: initialisation, which ends in ActivateApp, and a coroutine that waits for a first consent
 * answer, applies it and then subscribes to changes. The consent source is static, so it can be
 * plugged in before or after the adapter is created.
 */
#include "common/services/SocialSdkAdapter.h"

#include <string>

#include "platform/engine/Ref.h"
#include "platform/sdks/SocialSdk.h"
#include "platform/services/Log.h"

namespace Quillon::Common {
namespace {
constexpr float kConsentPollSeconds = 1;
}

void SocialSdkAdapter::SetConsentSource(TrackingAllowedSource trackingAllowed,
                                        ConsentChangedSubscriber subscribe) {
    trackingAllowed_ = std::move(trackingAllowed);
    subscribe_ = std::move(subscribe);
}

void SocialSdkAdapter::Awake() {
    SetInstance();
    // The game has one scene for the whole run, so the adapter outlives every screen as it is.
    platform::SocialSdk& sdk = platform::SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        platform::Log::Info("[SocialSdkAdapter] Starting the social SDK");
        // The SDK may finish after the adapter is destroyed, so the callback holds a Ref and
        // checks it first.
        platform::Ref<SocialSdkAdapter> self(this);
        sdk.Init([self] {
            if (self) self->InitCallback();
        });
    }
    StartCoroutine(ConsentRoutine());
}

void SocialSdkAdapter::InitCallback() {
    platform::SocialSdk& sdk = platform::SocialSdk::Instance();
    // Completion does not imply success, so the state is checked before activating.
    if (!sdk.IsInitialized()) {
        platform::Log::Warning("[SocialSdkAdapter] The social SDK failed to initialise");
        return;
    }
    platform::Log::Info("[SocialSdkAdapter] The social SDK is initialised");
    sdk.ActivateApp();
}

platform::Routine SocialSdkAdapter::ConsentRoutine() {
    while (!trackingAllowed_ || !trackingAllowed_().has_value()) {
        co_await platform::WaitForSecondsRealtime(kConsentPollSeconds);
    }
    // Applies the first answer directly, then subscribes for later ones. Waiting for an answer
    // also means the consent manager exists by the time of subscribing.
    SetAdvertiserTrackingEnabled();
    if (subscribe_) {
        platform::Ref<SocialSdkAdapter> self(this);
        unsubscribe_ = subscribe_([self] {
            if (self) self->SetAdvertiserTrackingEnabled();
        });
    }
}

void SocialSdkAdapter::SetAdvertiserTrackingEnabled() {
    const std::optional<bool> allowed = trackingAllowed_ ? trackingAllowed_() : std::nullopt;
    // The default of true matters only when the source has no answer, which the coroutine rules
    // out for its own first call.
    const bool enabled = allowed.value_or(true);
    platform::Log::Info(std::string("[SocialSdkAdapter] Advertiser tracking enabled: ") +
                        (enabled ? "true" : "false"));
    platform::SocialSdk::Instance().SetAdvertiserTrackingEnabled(enabled);
}

void SocialSdkAdapter::OnDestroy() {
    // Empty if the adapter goes before the coroutine has subscribed.
    if (unsubscribe_) unsubscribe_();
    unsubscribe_ = nullptr;
}

}  // namespace Quillon::Common
