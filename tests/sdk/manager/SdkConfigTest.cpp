/*
 * Checks how a JSON body becomes an SdkConfig and which app lists are then derived from it. Most
 * tests go through Parsed, which turns a JSON value back into text for SdkConfig::Parse; the
 * refusal test calls Parse itself, because it needs text that is not JSON and the reason that
 * comes back. A fault in the outline of the body refuses it whole, while a fault in one member or
 * one app costs only that part and logs a warning.
 */
#include "sdk/manager/SdkConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ApplicationInfo.h"
#include "platform/services/LogCapture.h"
#include "sdk/support/PublisherServer.h"

namespace {

using Quillon::Sdk::AppInfoList;
using Quillon::Sdk::SdkConfig;

// Keeps list order, so one comparison checks content, order and length together. The entries are
// dereferenced, so none may be null.
std::vector<std::string> Ids(const AppInfoList& apps) {
    std::vector<std::string> ids;
    for (const auto& app : apps) ids.push_back(app->packageId);
    return ids;
}

// A refusal is recorded as a failure with the parser's reason, and the test goes on with a default
// SdkConfig instead of reading an empty optional.
SdkConfig Parsed(const nlohmann::json& body) {
    std::string reason;
    std::optional<SdkConfig> config = SdkConfig::Parse(body.dump(), reason);
    EXPECT_TRUE(config.has_value()) << reason;
    return config.value_or(SdkConfig{});
}

TEST(SdkConfigTest, MembersAreReadByTheirExactNamesAndAbsentOnesStayEmpty) {
    // Both spellings are present, so a lookup that ignored case could return the wrong address.
    // The unknown "extra" must do no harm, and the empty object must still count as an app.
    SdkConfig config = Parsed(nlohmann::json::parse(R"({
        "privacyPage": "https://127.0.0.1/p", "PrivacyPage": "https://127.0.0.1/wrong",
        "promotionEnabled": true, "extra": [1, 2],
        "appInfos": [{"name": "A", "sortIndex": 7, "bannerStyle": 2.9}, {}]})"));
    EXPECT_EQ(config.privacyPage, "https://127.0.0.1/p");
    EXPECT_EQ(config.termsPage, "");
    EXPECT_EQ(config.supportEmail, "");
    EXPECT_TRUE(config.promotionEnabled);
    // Stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(config.appInfos.size(), 2u);
    EXPECT_EQ(config.appInfos[0]->name, "A");
    EXPECT_EQ(config.appInfos[0]->sortIndex, 7);
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    EXPECT_EQ(config.appInfos[0]->bannerStyle, 2);
    EXPECT_EQ(config.appInfos[1]->name, "");
    EXPECT_FALSE(config.appInfos[1]->promoteIcon);
    EXPECT_TRUE(Parsed(nlohmann::json::parse(R"({"appInfos": []})")).appInfos.empty());
}

TEST(SdkConfigTest, BodiesThatAreNotAConfigurationAreRefusedWithAReason) {
    // The brackets balance, so this is well-formed JSON. Descending 40000 levels by recursion
    // could use up the stack, so Parse has to refuse it.
    const std::string deep =
        R"({"appInfos": [], "x": )" + std::string(40000, '[') + std::string(40000, ']') + "}";
    // The x characters alone fill the limit, and the text around them takes the body past it.
    const std::string huge =
        R"({"appInfos": [], "x": ")" + std::string(SdkConfig::kMaxBodyBytes, 'x') + "\"}";
    for (const std::string& body : {
             std::string("not json"),
             std::string("[]"),
             std::string(R"({"privacyPage": "x"})"),
             std::string(R"({"appInfos": {}})"),
             deep,
             huge,
         }) {
        std::string reason;
        EXPECT_FALSE(SdkConfig::Parse(body, reason).has_value()) << body.substr(0, 60);
        EXPECT_FALSE(reason.empty()) << body.substr(0, 60);
    }
}

TEST(SdkConfigTest, AnAppWithABadMemberIsSkippedWithAWarningAndTheRestStands) {
    struct Case {
        const char* entry;
        const char* warning;
    };
    // The number is the zero-based position, and the faulty entry stands second, hence app 1. The
    // brackets hold the packageId, or the name if the packageId is unusable, and are left out if
    // neither can be read. 1e30 is a number but too large for an integer, so it counts as a wrong
    // type.
    const Case cases[] = {
        {"3", "Skipping app 1: it is not an object"},
        {R"({"packageId": "com.b", "name": 5})", "Skipping app 1 (com.b): \"name\" has the"},
        {R"({"name": "B", "packageId": null})", "Skipping app 1 (B): \"packageId\" has the"},
        {R"({"sortIndex": "1"})", "Skipping app 1: \"sortIndex\" has the wrong type"},
        {R"({"sortIndex": 1e30})", "Skipping app 1: \"sortIndex\" has the wrong type"},
        {R"({"promoteIcon": 1})", "Skipping app 1: \"promoteIcon\" has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        platform::testing::LogCapture log;
        // The faulty entry stands between two good ones, so the parser must both keep what it has
        // read and carry on afterwards.
        const std::string body = std::string(R"({"privacyPage": "https://127.0.0.1/p",
            "supportEmail": "help@publisher.example", "appInfos": [
            {"packageId": "com.a", "gplayUrl": "https://127.0.0.1/a"}, )") +
                                 c.entry + R"(, {"packageId": "com.c", "sortIndex": 2.0}]})";
        const SdkConfig config = Parsed(nlohmann::json::parse(body));
        EXPECT_EQ(config.privacyPage, "https://127.0.0.1/p");
        EXPECT_EQ(config.supportEmail, "help@publisher.example");
        EXPECT_EQ(Ids(config.appInfos), (std::vector<std::string>{"com.a", "com.c"}));
        EXPECT_EQ(config.appInfos[1]->sortIndex, 2);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, {c.warning}), 1);
    }
}

TEST(SdkConfigTest, AMemberOfTheWrongTypeIsLeftEmptyWithAWarning) {
    platform::testing::LogCapture log;
    // A null is a wrong type for a text member, and "yes" is not taken for true.
    const SdkConfig config = Parsed(nlohmann::json::parse(R"({"privacyPage": null,
        "termsPage": "https://127.0.0.1/t", "promotionEnabled": "yes",
        "appInfos": [{"packageId": "com.a"}]})"));
    EXPECT_EQ(config.privacyPage, "");
    EXPECT_EQ(config.termsPage, "https://127.0.0.1/t");
    EXPECT_FALSE(config.promotionEnabled);
    EXPECT_EQ(Ids(config.appInfos), (std::vector<std::string>{"com.a"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, {"\"privacyPage\" has the wrong type"}), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, {"\"promotionEnabled\" has the wrong"}), 1);
}

TEST(SdkConfigTest, DerivedListsLeaveOutThisAppAndAppsWithoutAStorePage) {
    // Set before the lists are derived, because they leave out the entry with this identifier.
    platform::ApplicationInfo::SetIdentifier("com.quillon.lattix");
    // The last argument leaves out the Google Play link; erasing appStoreUrl as well keeps this
    // app out of both store lists.
    nlohmann::json noStores = sdktest::App("nostore", 0, true, false);
    noStores.erase("appStoreUrl");
    SdkConfig config = Parsed(sdktest::Config({
        sdktest::App("c", 3, true),
        sdktest::App("com.quillon.lattix", 0, true),
        sdktest::App("android_only_missing", 1, true, false),
        sdktest::App("a", 2, false),
        sdktest::App("b", 2, true),
        noStores,
    }));
    config.SortAppInfos();
    // Sorting drops nothing: the running app and the one without a store remain. Equal indexes
    // stay in body order here, with a before b at 2.
    EXPECT_EQ(Ids(config.appInfos),
              (std::vector<std::string>{"com.quillon.lattix", "nostore", "android_only_missing",
                                        "a", "b", "c"}));
    EXPECT_EQ(Ids(config.GPlayAppInfos()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Ids(config.AppStoreAppInfos()),
              (std::vector<std::string>{"android_only_missing", "a", "b", "c"}));
    EXPECT_EQ(Ids(config.CurrentPlatformAppInfos()), Ids(config.GPlayAppInfos()));
    // The promoted list narrows the platform list further: a has a store page but is not promoted.
    EXPECT_EQ(Ids(config.CurrentPlatformPromoteAppInfos()), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
