#pragma once
// Decides whether the user must be asked for consent to personalised ads, remembers the answer
// across runs and passes it to the ad-mediation SDK. Whether consent is needed depends on a
// setting and on the user's location, which an ad-services endpoint reports (EEA or not).
//
// Settings (docs/settings.md): consent.setting, consent.eea_url.
#include <string>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "sdk/consent/ConsentSetting.h"
#include "sdk/consent/ConsentType.h"
#include "sdk/consent/UserLocation.h"

namespace Quillon::Sdk {

class ConsentManager : public Common::ComponentBase {
  public:
    static constexpr const char* kConsentStatusKey = "qsdk_consent_status";
    static constexpr const char* kChildDirectedKey = "qsdk_is_child_directed";

    static void RegisterSettings();

    // Reads the settings; the scene may change the fields before the first frame.
    ConsentManager();

    ConsentSetting settings = ConsentSetting::RequireOnlyInEEA;
    std::string eeaUrl;
    ConsentType consentStatus = ConsentType::Unknown;
    bool isChildDirected = false;
    // This run's answer of the EEA check; never stored.
    UserLocation userLocation = UserLocation::Unknown;
    // After every application of the consent state to the SDK.
    platform::Event<> RequestConfigurationChanged;

    bool RequireUserConsent() const;
    void SetConsentStatus(ConsentType status);
    // What the consent dialog's agree (true) and disagree (false) buttons call.
    void SetAllowPersonalizedAds(bool value);
    // An unknown answer counts as allowed.
    bool IsAllowPersonalizedAds() const;
    void SetIsChildDirected(bool value);
    void SetMobileAdsRequestConfiguration();
    void ShowConsentPopupIfRequired();
    bool Save();
    bool LoadSave();

    void Awake() override;
    void Start() override;

  private:
    platform::Routine CheckUserLocation();
};

}  // namespace Quillon::Sdk
