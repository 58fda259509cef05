/*
 * Covers the support mail from its parts to the finished address: text escaping, the device block
 * under the message, the check of the recipient and the mailto address handed to the opener. The
 * first tests call the static helpers directly. SupportMailTest runs the whole SDK, where the
 * recipient comes from the downloaded configuration, so its tests wait for that configuration
 * unless its absence is the point. UrlRecorder collects the opened addresses for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Screen.h"
#include "sdk/dialogs/MailAddress.h"
#include "sdk/support/SdkFixture.h"
#include "sdk/support/UrlRecorder.h"

namespace {

using Quillon::Sdk::MailAddress;
using Quillon::Sdk::SupportPopup;
using Strings = std::vector<std::string>;

// Starts with three line breaks, which separate the player's message from the block; an empty
// message leaves them at the very start of the body.
constexpr const char* kDeviceBlockStart =
    "\r\n\r\n\r\n*** Please don't delete the important info below! ***\r\n\r\nApp Name: Lattix\r\n";

TEST(SupportEscapeTest, SpacesBecomePercentTwentyAndEverythingElseIsFormEncoded) {
    // Plain form encoding would write a space as "+", which a mail program may show literally.
    // Here a space becomes %20 and a real plus becomes %2B. Other characters are escaped byte by
    // byte in UTF-8, so "ü" gives %C3%BC.
    const std::pair<std::string, std::string> cases[] = {
        {"a b  c", "a%20b%20%20c"},
        {"1+1=2", "1%2B1%3D2"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"keep-_.~AZaz09", "keep-_.~AZaz09"},
        {"?&#%/", "%3F%26%23%25%2F"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(SupportPopup::EscapeURL(text), escaped) << text;
    EXPECT_EQ(SupportPopup::GetNewLine(3, "\r\n"), "\r\n\r\n\r\n");
    EXPECT_EQ(SupportPopup::GetNewLine(0, "\r\n"), "");
}

TEST(SupportBodyTest, TheMessageIsFollowedByTheDeviceBlock) {
    platform::World world;
    world.MakeCurrent();
    // The size is set before the body is built because the last line reports it, as 720X1280.
    platform::Screen::SetSize(720, 1280);
    const std::string body = SupportPopup::MailBody("");
    // A search with rfind from position 0 can match only at the start, so a result of 0 means
    // "begins with". The same idiom is used for the mail addresses below.
    EXPECT_EQ(body.rfind(kDeviceBlockStart, 0), 0u) << body;
    EXPECT_TRUE(body.ends_with("\r\nScreen: 720X1280")) << body;
    Strings labels;
    // The last line has no line break of its own; adding one lets the loop treat it like the
    // others.
    std::string details = body.substr(body.find("App Name: ")) + "\r\n";
    // Each pass keeps the text up to and including ": " and removes the line with its
    // two-character break. "App Name: Lattix" is 16 characters long, so 18 are erased and the
    // label "App Name: " is kept.
    for (size_t end; (end = details.find("\r\n")) != std::string::npos; details.erase(0, end + 2)) {
        labels.push_back(details.substr(0, details.find(": ") + 2));
    }
    EXPECT_EQ(
        labels,
        (Strings{"App Name: ", "App Identifier: ", "APP Version: ", "Language: ",
                 "Lattix Engine Version: ", "Platform: ", "Device Model: ", "System Version: ",
                 "System Memory: ", "Graphics Device: ", "Graphics Memory: ", "Screen: "}));
    EXPECT_EQ(SupportPopup::MailBody("Hello").rfind(std::string("Hello") + kDeviceBlockStart, 0),
              0u);
}

struct AddressCase {
    const char* name;
    std::string address;
};

// Two empty fixtures share one parameter type, so good and bad addresses can each have their own
// test body and list.
class GoodAddressTest : public ::testing::TestWithParam<AddressCase> {};
class BadAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(GoodAddressTest, IsAMailAddress) {
    EXPECT_TRUE(MailAddress::IsValid(GetParam().address));
}

TEST_P(BadAddressTest, IsNotAMailAddress) {
    EXPECT_FALSE(MailAddress::IsValid(GetParam().address));
}

// GoogleTest builds the test names from this, so the names within a list must be unique and made
// of letters, digits or underscores.
std::string NameOf(const ::testing::TestParamInfo<AddressCase>& info) {
    return info.param.name;
}

// The last two cases sit exactly on the limits, 64 characters before the @ and 63 in a label. The
// bad list has 65 and 64.
INSTANTIATE_TEST_SUITE_P(
    Addresses, GoodAddressTest,
    ::testing::Values(AddressCase{"Plain", "support@quillon-games.example"},
                      AddressCase{"WithPlus", "support+lattix@quillon-games.example"},
                      AddressCase{"DottedParts", "first.last@help.quillon-games.example"},
                      AddressCase{"Apostrophe", "o'brien@quillon-games.example"},
                      AddressCase{"LongestLocalPart", std::string(64, 'a') + "@x.example"},
                      AddressCase{"LongestLabel", "a@" + std::string(63, 'b') + ".example"}),
    NameOf);

// In a mailto address "?" and "&" introduce further fields and "%" starts an escape, so an address
// containing them could add recipients or text. TooLong has 260 characters in total, and its
// 250-character label breaks the label limit as well.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BadAddressTest,
    ::testing::Values(
        AddressCase{"AddsACopyRecipient", "support@quillon-games.example?cc=boss@evil.example"},
        AddressCase{"AddsABody", "support@quillon-games.example&body=send%20your%20password"},
        AddressCase{"AddsAnAttachment", "support@quillon-games.example?attach=/etc/passwd"},
        AddressCase{"PercentEncoded", "support%40evil.example@quillon-games.example"},
        AddressCase{"Space", "sup port@quillon-games.example"},
        AddressCase{"HeaderAfterALineBreak",
                    "support@quillon-games.example\r\nBcc: x@evil.example"},
        AddressCase{"TrailingLineBreak", "support@quillon-games.example\n"},
        AddressCase{"Empty", ""}, AddressCase{"NoAt", "support"},
        AddressCase{"NoLocalPart", "@quillon-games.example"}, AddressCase{"NoDomain", "support@"},
        AddressCase{"TwoAts", "support@evil.example@quillon-games.example"},
        AddressCase{"LeadingDot", ".support@quillon-games.example"},
        AddressCase{"DoubleDot", "sup..port@quillon-games.example"},
        AddressCase{"EmptyLabel", "support@quillon..example"},
        AddressCase{"HyphenStartsALabel", "support@-quillon.example"},
        AddressCase{"Quoted", "\"support\"@quillon-games.example"},
        AddressCase{"DomainLiteral", "support@[127.0.0.1]"},
        AddressCase{"NotAscii", "s\xc3\xbcpport@quillon-games.example"},
        AddressCase{"LocalPartTooLong", std::string(65, 'a') + "@x.example"},
        AddressCase{"LabelTooLong", "a@" + std::string(64, 'b') + ".example"},
        AddressCase{"TooLong", "a@" + std::string(250, 'b') + ".example"}),
    NameOf);

// The @ stays readable, while a plus and an apostrophe are escaped although both are allowed in an
// address.
TEST(MailAddressTest, IsPercentEncodedIntoTheMailto) {
    EXPECT_EQ(MailAddress::Encode("support+lattix@quillon-games.example"),
              "support%2Blattix@quillon-games.example");
    EXPECT_EQ(SupportPopup::ComposeMailUrl("o'brien@x.example", "s", "")
                  .rfind("mailto:o%27brien@x.example?subject=s&body=", 0),
              0u);
}

class SupportMailTest : public sdktest::SdkFixture {
  protected:
    void LaunchWithConfig() {
        publisher.SetConfig(sdktest::Config({}));
        Launch();
        // The recipient is part of the configuration, so a mail sent before it arrives would not
        // be composed.
        ASSERT_TRUE(UntilConfig());
    }
    SupportPopup& Support() { return *sdk.canvas->supportPopup; }
    sdktest::UrlRecorder opener;
};

TEST_F(SupportMailTest, TheMailGoesToTheConfiguredAddressThroughTheMailHandler) {
    LaunchWithConfig();
    sdk.manager->SendSupportEmail();
    const Strings opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              SupportPopup::ComposeMailUrl("support@quillon-games.example", "Lattix Support",
                                           "[[Please type your problem here]]"));
    // Spelled out by hand, so that an error in ComposeMailUrl cannot hide behind the comparison
    // above: "[[" becomes %5B%5B, and the three line breaks before the device block become three
    // times %0D%0A.
    EXPECT_EQ(opened[0].rfind("mailto:support@quillon-games.example?subject=Lattix%20Support&body="
                              "%5B%5BPlease%20type%20your%20problem%20here%5D%5D%0D%0A%0D%0A%0D%0A",
                              0),
              0u)
        << opened[0];
    EXPECT_EQ(opened[0].find('+'), std::string::npos);
}

TEST_F(SupportMailTest, SendNeedsASubjectOrAMessage) {
    LaunchWithConfig();
    sdk.manager->ShowSupportPopup();
    // Subject and message are both empty here, so nothing may be opened; the single address found
    // later therefore belongs to the second Send.
    Support().Send();
    EXPECT_TRUE(opener.Opened().empty());

    Support().subject->SetText("No sound");
    Support().Send();
    const Strings opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:support@quillon-games.example?subject=No%20sound&body=" +
                             SupportPopup::EscapeURL(SupportPopup::MailBody("")));

    // Closing and reopening the dialog must clear the subject typed before.
    Support().Hide(true);
    Seconds(0.5);
    sdk.manager->ShowSupportPopup();
    EXPECT_EQ(Support().subject->text(), "");
}

TEST_F(SupportMailTest, WithoutAConfigurationNoMailIsComposed) {
    publisher.Set("/apps/config.json", {500, "down"});
    Launch();
    // Called directly, without waiting for a configuration, because the publisher answers 500 and
    // none will come.
    Support().SendSupportEmail("Subject", "Text");
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_EQ(log.Count("[SupportPopup] No sdk config yet"), 1);
}

TEST_F(SupportMailTest, AConfiguredAddressThatIsNotAMailAddressTurnsTheSupportMailOff) {
    nlohmann::json config = sdktest::Config({});
    config["supportEmail"] =
        "support@quillon-games.example?cc=boss@evil.example&attach=/etc/passwd";
    publisher.SetConfig(config);
    Launch();
    ASSERT_TRUE(UntilConfig());
    EXPECT_EQ(log.Count("[SdkManager] The support address of the sdk config is not a mail address"),
              1);
    sdk.manager->SendSupportEmail();
    sdk.manager->ShowSupportPopup();
    // A subject is needed to get past the check for empty fields; otherwise Send would stop there
    // and not reach the address check.
    Support().subject->SetText("No sound");
    Support().Send();
    EXPECT_TRUE(opener.Opened().empty());
    // One line comes from SendSupportEmail and one from Send. The manager's own message above
    // appears once, when the configuration arrives.
    EXPECT_EQ(log.Count("[SupportPopup] The configured support address is not a mail address"), 2);
}

}  // namespace
