/*
 * Drives the consent flow from launch to the saved answer, with the fixture's publisher serving
 * the reply that says whether the user is in the EEA. Launch applies a test's settings, the
 * location check runs on afterwards, and UntilChecked waits for its result before the location or
 * the dialog is examined. The outcome is read from several sides: the consent manager, the dialog,
 * the preferences, the log and the consent value held by the ad SDK. The parameterised suite pairs
 * settings with replies, while the single tests cover stored answers, restarts and later changes
 * of mind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/services/SocialSdkAdapter.h"
#include "platform/sdks/AdMediationSdk.h"
#include "platform/sdks/SocialSdk.h"
#include "sdk/consent/EeaReply.h"
#include "platform/services/LoopbackServers.h"
#include "sdk/support/SdkFixture.h"

namespace {

using Quillon::Sdk::ConsentManager;
using Quillon::Sdk::ConsentSetting;
using Quillon::Sdk::ConsentType;
using Quillon::Sdk::UserLocation;

class ConsentTest : public sdktest::SdkFixture {
  protected:
    // Runs until the check has stored its result.
    bool UntilChecked() {
        // The wait ends on a log line written by a save, so an earlier save still in the log would
        // satisfy it at once. Call it before a test changes the consent itself.
        return Until([this] { return log.Count("Save: consent=") > 0; });
    }
    bool ConsentAsked() { return sdk.canvas->consentPopup->IsShowing(); }
    // There are three outcomes: no value means the SDK was not told anything, which differs from
    // being told false.
    std::optional<bool> SdkConsent() {
        return platform::AdMediationSdk::Instance().personalizedAdsConsent();
    }
};

// A reply deep enough to overflow the stack of any recursive reader, and one beyond the size cap.
std::string DeepEeaReply() {
    // The brackets balance and the wanted member comes first with a usable false, so a reader that
    // stopped early would answer NotInEEA. The suite expects Unknown instead.
    return R"({"is_request_in_eea_or_unknown": false, "x": )" + std::string(40000, '[') +
           std::string(40000, ']') + "}";
}
std::string HugeEeaReply() {
    // The padding alone reaches the cap, and the text around it pushes the reply over. The JSON
    // itself is valid, so size is the reason for refusing it.
    return R"({"is_request_in_eea_or_unknown": false, "x": ")" +
           std::string(Quillon::Sdk::EeaReply::kMaxBytes, ' ') + "\"}";
}

struct CheckCase {
    const char* name;
    ConsentSetting setting;
    int status;        // 0: nobody listens
    std::string body;  // the EEA reply
    UserLocation location;
    // Whether the dialog must be showing once the check is done.
    bool asked;
    // A piece of text that must turn up in the log exactly once.
    const char* logLine;

    // GoogleTest finds this overload through the argument's namespace and prints the name, rather
    // than the bytes of the struct.
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from the GoogleTest base class, so the parameter is mixed in through
// WithParamInterface instead of TestWithParam.
class ConsentCheckTest : public ConsentTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ConsentCheckTest, TheCheckPlacesTheUserAndAsksWhenRequired) {
    const CheckCase& c = GetParam();
    // With status 0 the request goes to a closed port further down, so the 200 set here is just a
    // valid filler for the publisher.
    publisher.SetEea(c.body, c.status == 0 ? 200 : c.status);
    const int closedPort = lattix_test::ClosedPort();
    // The setting and the address are changed inside the launch callback because the check starts
    // during Launch; changing them afterwards would come too late.
    Launch([&](sdktest::TestSdk& s) {
        s.consent->settings = c.setting;
        if (c.status == 0) {
            s.consent->eeaUrl =
                "http://127.0.0.1:" + std::to_string(closedPort) + "/getconfig/pubvendors";
        }
    });
    // The start of the check is already logged when Launch returns, while its result still has to
    // be waited for.
    EXPECT_EQ(log.Count("User consent is unknown, checking is user in EEA now..."), 1);
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(sdk.consent->userLocation, c.location);
    EXPECT_EQ(ConsentAsked(), c.asked);
    EXPECT_EQ(log.Count("Require user consent: trying to show consent dialog"), c.asked ? 1 : 0);
    EXPECT_EQ(log.Count(c.logLine), 1) << c.logLine;
    // Saved with the answer still unknown.
    EXPECT_TRUE(Prefs().HasKey(ConsentManager::kConsentStatusKey));
    // The default of -1 differs from the stored 0, so a missing key cannot pass for a saved
    // "unknown" or "not child directed".
    EXPECT_EQ(Prefs().GetInt(ConsentManager::kConsentStatusKey, -1), 0);
    EXPECT_EQ(Prefs().GetInt(ConsentManager::kChildDirectedKey, -1), 0);
    // The SDK was told at the first frame, before the check, unless consent is never required.
    EXPECT_EQ(SdkConsent(),
              c.setting == ConsentSetting::NotRequired ? std::nullopt : std::optional<bool>(true));
}

// The faulty replies are paired with RequireOnlyInEEA because there the location decides: NotInEEA
// shows no dialog, while Unknown is treated like InEEA and shows it. The 503 case carries a
// readable false that must be ignored, and MemberNotBoolean has the text "false" where a JSON
// boolean is needed.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConsentCheckTest,
    ::testing::Values(CheckCase{"NotRequiredInEea", ConsentSetting::NotRequired, 200,
                                R"({"is_request_in_eea_or_unknown": true})", UserLocation::InEEA,
                                false, "User location is: InEEA"},
                      CheckCase{"RequireAllOutsideEea", ConsentSetting::RequireAll, 200,
                                R"({"is_request_in_eea_or_unknown": false})",
                                UserLocation::NotInEEA, true, "User location is: NotInEEA"},
                      CheckCase{"OnlyInEeaInside", ConsentSetting::RequireOnlyInEEA, 200,
                                R"({"is_request_in_eea_or_unknown": true})", UserLocation::InEEA,
                                true, "User location is: InEEA"},
                      CheckCase{"OnlyInEeaOutside", ConsentSetting::RequireOnlyInEEA, 200,
                                R"({"is_request_in_eea_or_unknown": false})",
                                UserLocation::NotInEEA, false, "User location is: NotInEEA"},
                      CheckCase{"NotJson", ConsentSetting::RequireOnlyInEEA, 200, "<html>oops",
                                UserLocation::Unknown, true,
                                "Could not parse response, invalid or unexpected format"},
                      CheckCase{"MemberMissing", ConsentSetting::RequireOnlyInEEA, 200,
                                R"({"other": true})", UserLocation::Unknown, true,
                                "Could not parse response, invalid or unexpected format"},
                      CheckCase{"MemberNotBoolean", ConsentSetting::RequireOnlyInEEA, 200,
                                R"({"is_request_in_eea_or_unknown": "false"})",
                                UserLocation::Unknown, true,
                                "Could not parse response, invalid or unexpected format"},
                      CheckCase{"TooDeep", ConsentSetting::RequireOnlyInEEA, 200, DeepEeaReply(),
                                UserLocation::Unknown, true,
                                "Could not parse response, invalid or unexpected format"},
                      CheckCase{"TooLong", ConsentSetting::RequireOnlyInEEA, 200, HugeEeaReply(),
                                UserLocation::Unknown, true,
                                "Could not parse response, invalid or unexpected format"},
                      CheckCase{"ErrorStatus", ConsentSetting::RequireOnlyInEEA, 503,
                                R"({"is_request_in_eea_or_unknown": false})", UserLocation::Unknown,
                                true, "Error when checking users location, error: "},
                      CheckCase{"NoNetwork", ConsentSetting::RequireOnlyInEEA, 0, "",
                                UserLocation::Unknown, true,
                                "Error when checking users location, error: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentTest, TheSettingChoosesTheRule) {
    // The setting is in place before Launch and no callback overrides it. The reply places the
    // user outside the EEA, where RequireOnlyInEEA would not ask, so the dialog shows that
    // RequireAll took effect.
    adstest::ScopedSetting setting("consent.setting", "RequireAll");
    publisher.SetEea(R"({"is_request_in_eea_or_unknown": false})");
    Launch();
    ASSERT_TRUE(UntilChecked());
    EXPECT_EQ(sdk.consent->settings, ConsentSetting::RequireAll);
    EXPECT_TRUE(ConsentAsked());
}

TEST_F(ConsentTest, NotRequiredNeverTellsTheSdkButStillAnnouncesEveryChange) {
    int changes = 0;
    Launch([&](sdktest::TestSdk& s) {
        s.consent->settings = ConsentSetting::NotRequired;
        // Subscribing inside the launch callback catches the announcement made during launch. That
        // one plus one for each of the two setters gives 3.
        s.consent->RequestConfigurationChanged.Subscribe([&] { ++changes; });
    });
    EXPECT_EQ(changes, 1);
    sdk.consent->SetAllowPersonalizedAds(false);
    sdk.consent->SetIsChildDirected(true);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(SdkConsent(), std::nullopt);
}

TEST_F(ConsentTest, AStoredRefusalIsAppliedAtOnceAndNoCheckIsMade) {
    // The stored numbers are 0 for unknown, 1 for Personalized and 2 for NonPersonalized. The
    // value has to be written before Launch, which loads it.
    Prefs().SetInt(ConsentManager::kConsentStatusKey, 2);
    Launch([this](sdktest::TestSdk&) {
        world->CreateGameObject("SocialSdkAdapter")
            ->AddComponent<Quillon::Common::SocialSdkAdapter>();
    });
    EXPECT_EQ(sdk.consent->consentStatus, ConsentType::NonPersonalized);
    EXPECT_EQ(SdkConsent(), false);
    EXPECT_EQ(log.Count("Load: consent=NonPersonalized child=False"), 1);

    platform::SocialSdk& social = platform::SocialSdk::Instance();
    // The social SDK is told through the adapter and may hear of it some frames later, so the test
    // waits for a value to exist before comparing it.
    ASSERT_TRUE(Until([&] { return social.advertiserTrackingEnabled().has_value(); }));
    EXPECT_EQ(social.advertiserTrackingEnabled(), false);
    EXPECT_EQ(publisher.Requests("/getconfig/pubvendors"), 0);
    EXPECT_EQ(log.Count("User consent is unknown"), 0);
    EXPECT_FALSE(ConsentAsked());

    // Agreeing later, in the dialog the settings open.
    sdk.manager->ShowConsentPopup();
    // No frame runs between this call and the checks, so both SDKs and the preferences must be
    // updated before it returns.
    sdk.consent->SetAllowPersonalizedAds(true);
    EXPECT_EQ(social.advertiserTrackingEnabled(), true);
    EXPECT_EQ(SdkConsent(), true);
    EXPECT_EQ(log.Count("Setting consent status to: Personalized"), 1);
    EXPECT_EQ(Prefs().GetInt(ConsentManager::kConsentStatusKey), 1);
}

TEST_F(ConsentTest, ARefusalOutsideTheEeaStillReachesTheSdk) {
    publisher.SetEea(R"({"is_request_in_eea_or_unknown": false})");
    Launch();
    ASSERT_TRUE(UntilChecked());
    // This is the precondition of the test: if the user were not placed outside the EEA, the rest
    // would prove nothing about that case.
    ASSERT_EQ(sdk.consent->userLocation, UserLocation::NotInEEA);
    EXPECT_FALSE(ConsentAsked());
    // The player opens the dialog from the settings and disagrees.
    sdk.manager->ShowConsentPopup();
    // The location decides whether the player is asked, not whether an answer counts: the refusal
    // is passed on and stored as 2.
    sdk.consent->SetAllowPersonalizedAds(false);
    EXPECT_EQ(SdkConsent(), false);
    EXPECT_EQ(Prefs().GetInt(ConsentManager::kConsentStatusKey), 2);
    sdk.consent->SetAllowPersonalizedAds(true);
    EXPECT_EQ(SdkConsent(), true);
}

TEST_F(ConsentTest, TheAnswerAndTheChildFlagSurviveARestart) {
    Launch();
    // The first launch has to finish its check here, because the request count after the restart
    // includes that one request.
    ASSERT_TRUE(UntilChecked());
    sdk.consent->SetIsChildDirected(true);
    sdk.consent->SetAllowPersonalizedAds(true);
    EXPECT_EQ(log.Count("Setting child directed to: True"), 1);
    // The child flag is set before the answer, so a line with both new values can come only from
    // the later call.
    EXPECT_EQ(log.Count("Save: consent=Personalized child=True"), 1);

    Restart();
    EXPECT_EQ(sdk.consent->consentStatus, ConsentType::Personalized);
    EXPECT_TRUE(sdk.consent->isChildDirected);
    EXPECT_EQ(log.Count("Load: consent=Personalized child=True"), 1);
    // Two seconds give a wrongly started second check time to send its request; the count must
    // stay at the 1 from the first launch.
    Seconds(2);
    EXPECT_EQ(publisher.Requests("/getconfig/pubvendors"), 1);
    EXPECT_FALSE(ConsentAsked());
}

TEST_F(ConsentTest, TheDialogIsNotShownAutomaticallyWhenTheManagerSaysSo) {
    publisher.SetEea(R"({"is_request_in_eea_or_unknown": true})");
    // The flag holds back the dialog alone. The check still runs and stores InEEA.
    Launch([](sdktest::TestSdk& s) { s.manager->showConsentPopup = false; });
    ASSERT_TRUE(UntilChecked());
    EXPECT_EQ(sdk.consent->userLocation, UserLocation::InEEA);
    EXPECT_FALSE(ConsentAsked());
}

}  // namespace
