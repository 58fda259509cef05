/*
 * Carries the consent state from settings and stored preferences to the ad SDK. The constructor
 * reads the settings, Awake loads the stored answer, and Start applies it and launches the
 * location check only if the answer is still unknown. That check ends by offering the consent
 * dialog where consent is required. The setters for the answer and the child flag each store the
 * state first and then apply it.
 */
#include "sdk/consent/ConsentManager.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/HttpAwait.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"
#include "sdk/consent/EeaReply.h"
#include "sdk/manager/SdkManager.h"

namespace Quillon::Sdk {
namespace {

constexpr const char* kSettingKey = "consent.setting";
constexpr const char* kEeaUrlKey = "consent.eea_url";

std::string BoolName(bool value) {
    return value ? "True" : "False";
}

std::string StatusName(ConsentType status) {
    return std::string(ConsentTypeName(status));
}

// The answer as read on the transfer thread; empty when the body is not one.
platform::HttpRequest::Preparation ReadLocation() {
    // The std::any holds the std::optional<UserLocation> that Parse returns, so CheckUserLocation
    // must ask for exactly that type.
    return {"EEA status", [](std::string_view body) { return std::any(EeaReply::Parse(body)); }};
}

}  // namespace

void ConsentManager::RegisterSettings() {
    platform::Settings& settings = platform::Settings::Instance();
    settings.Register(kSettingKey, "RequireOnlyInEEA",
                      "When consent to personalised ads is asked for: NotRequired, "
                      "RequireOnlyInEEA or RequireAll");
    settings.Register(kEeaUrlKey, "https://adservice.quillon-games.example/getconfig/pubvendors",
                      "The endpoint that tells whether the user is in the EEA");
}

ConsentManager::ConsentManager() {
    // Must run before the two GetString calls below, which read the keys registered here.
    RegisterSettings();
    const platform::Settings& config = platform::Settings::Instance();
    const std::string name = config.GetString(kSettingKey);
    // Names match exactly. Any other text leaves the field at its initial value, RequireOnlyInEEA.
    if (std::optional<ConsentSetting> parsed = ConsentSettingFromName(name)) {
        settings = *parsed;
    } else {
        platform::Log::Warning("[ConsentManager] Unknown consent.setting \"" + name +
                               "\"; RequireOnlyInEEA applies");
    }
    eeaUrl = config.GetString(kEeaUrlKey);
}

void ConsentManager::Awake() {
    // Start decides by consentStatus whether to run the location check, so the stored answer has
    // to be in place before it.
    LoadSave();
}

void ConsentManager::Start() {
    // Comes before the early return so that an answer from an earlier run reaches the SDK without
    // a location request.
    SetMobileAdsRequestConfiguration();
    if (consentStatus != ConsentType::Unknown) return;
    platform::Log::Info("User consent is unknown, checking is user in EEA now...");
    StartCoroutine(CheckUserLocation());
}

// An Unknown location counts as possibly inside the EEA: RequireOnlyInEEA gives true for Unknown
// and InEEA, and false only for NotInEEA.
bool ConsentManager::RequireUserConsent() const {
    if (settings == ConsentSetting::NotRequired) return false;
    return settings == ConsentSetting::RequireAll || userLocation != UserLocation::NotInEEA;
}

void ConsentManager::SetConsentStatus(ConsentType status) {
    platform::Log::Info("Setting consent status to: " + StatusName(status));
    consentStatus = status;
    Save();
    SetMobileAdsRequestConfiguration();
}

void ConsentManager::SetAllowPersonalizedAds(bool value) {
    SetConsentStatus(value ? ConsentType::Personalized : ConsentType::NonPersonalized);
}

// Looks at the answer alone; neither the setting nor the location changes the result.
bool ConsentManager::IsAllowPersonalizedAds() const {
    return consentStatus != ConsentType::NonPersonalized;
}

void ConsentManager::SetIsChildDirected(bool value) {
    platform::Log::Info("Setting child directed to: " + BoolName(value));
    isChildDirected = value;
    Save();
    SetMobileAdsRequestConfiguration();
}

void ConsentManager::SetMobileAdsRequestConfiguration() {
    // An answer the player gave stands also where it was not asked for (outside the EEA, found
    // or not yet checked), unless consent is never required.
    const bool answered = consentStatus != ConsentType::Unknown;
    // For example, RequireOnlyInEEA with NotInEEA makes RequireUserConsent false, yet a stored
    // NonPersonalized answer still gets through to RevokeConsent.
    if (RequireUserConsent() || (answered && settings != ConsentSetting::NotRequired)) {
        platform::AdMediationSdk& sdk = platform::AdMediationSdk::Instance();
        // Unknown takes the grant branch, in line with IsAllowPersonalizedAds.
        if (consentStatus == ConsentType::NonPersonalized) {
            sdk.RevokeConsent();
        } else {
            sdk.GrantConsent();
        }
    }
    // Raised even when neither SDK call was made, so listeners must not take it as a sign that
    // consent was passed on.
    RequestConfigurationChanged.Invoke();
}

void ConsentManager::ShowConsentPopupIfRequired() {
    SdkManager* manager = SdkManager::Instance();
    // The answer itself is not tested here. Start launches the check that leads here only while
    // the status is Unknown, but a direct call can bring up the dialog for a user who has already
    // answered.
    if (!RequireUserConsent() || manager == nullptr || !manager->showConsentPopup) return;
    platform::Log::Info("Require user consent: trying to show consent dialog");
    manager->ShowConsentPopup();
}

// Stores the answer and the child flag only. The location is left out, so it is found anew in a
// run that needs it.
bool ConsentManager::Save() {
    platform::Log::Info("Save: consent=" + StatusName(consentStatus) +
                        " child=" + BoolName(isChildDirected));
    platform::Preferences& prefs = platform::Preferences::Instance();
    prefs.SetInt(kConsentStatusKey, static_cast<int>(consentStatus));
    prefs.SetInt(kChildDirectedKey, isChildDirected ? 1 : 0);
    return true;
}

bool ConsentManager::LoadSave() {
    const platform::Preferences& prefs = platform::Preferences::Instance();
    // The key tests let fields set beforehand keep their values when nothing has been stored yet.
    if (prefs.HasKey(kConsentStatusKey)) {
        // A stored number outside the enumeration becomes Unknown, which makes Start run the
        // location check again.
        consentStatus = ConsentTypeFromInt(prefs.GetInt(kConsentStatusKey));
    }
    if (prefs.HasKey(kChildDirectedKey)) isChildDirected = prefs.GetInt(kChildDirectedKey) == 1;
    platform::Log::Info("Load: consent=" + StatusName(consentStatus) +
                        " child=" + BoolName(isChildDirected));
    return true;
}

platform::Routine ConsentManager::CheckUserLocation() {
    // Held by the routine's frame, so it is released also when the routine is stopped early.
    std::shared_ptr<platform::HttpRequest> request =
        platform::HttpClient::Instance().Get(eeaUrl, ReadLocation());
    // The routine is suspended here until the request is done; the code below then reads its
    // outcome.
    co_await *request;

    const platform::HttpError error = request->error();
    // Only these two errors end the check at once. With any other outcome the prepared reply
    // decides, and without a usable one the location is Unknown.
    if (error == platform::HttpError::Connection || error == platform::HttpError::Protocol) {
        platform::Log::Error("Error when checking users location, error: " + request->errorText());
        userLocation = UserLocation::Unknown;
    } else if (const auto* location = request->prepared<std::optional<UserLocation>>();
               location != nullptr && location->has_value()) {
        // The first star follows the pointer, the second opens the optional; the condition above
        // has tested both.
        userLocation = **location;
        platform::Log::Info("User location is: " + std::string(UserLocationName(userLocation)));
    } else {
        platform::Log::Error("Could not parse response, invalid or unexpected format");
        userLocation = UserLocation::Unknown;
    }
    // Lets go of the request before the dialog is shown rather than at the end of the routine.
    request.reset();
    // Runs after a failed check too: under RequireOnlyInEEA an Unknown location still requires
    // consent.
    ShowConsentPopupIfRequired();
    Save();
}

}  // namespace Quillon::Sdk
