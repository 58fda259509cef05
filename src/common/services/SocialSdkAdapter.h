#pragma once
// Starts the social SDK (app-install and app-open measurement) and keeps its advertiser-tracking
// switch in step with the user's consent to personalised ads.
//
// The consent lives in the publisher SDK's consent manager, which this library cannot include.
// The SDK manager plugs it in with SetConsentSource():
//   trackingAllowed   nothing while the SDK manager or its consent manager does not exist yet;
//                     else true unless the stored answer is "non-personalised" (an unknown
//                     answer counts as allowed);
//   subscribe         adds a callback to the consent manager's RequestConfigurationChanged and
//                     returns the function that removes it.
// Until a source answers, the adapter asks again every second.
#include <functional>
#include <optional>

#include "common/framework/SingletonComponent.h"
#include "platform/engine/Routine.h"

namespace Quillon::Common {

class SocialSdkAdapter : public SingletonComponent<SocialSdkAdapter> {
  public:
    using TrackingAllowedSource = std::function<std::optional<bool>()>;
    using Unsubscribe = std::function<void()>;
    using ConsentChangedSubscriber = std::function<Unsubscribe(std::function<void()>)>;

    static void SetConsentSource(TrackingAllowedSource trackingAllowed,
                                 ConsentChangedSubscriber subscribe);

    // The social SDK's completion callback.
    void InitCallback();
    void SetAdvertiserTrackingEnabled();

    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine ConsentRoutine();

    static inline TrackingAllowedSource trackingAllowed_;
    static inline ConsentChangedSubscriber subscribe_;
    Unsubscribe unsubscribe_;
};

}  // namespace Quillon::Common
