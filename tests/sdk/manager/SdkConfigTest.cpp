#include "sdk/manager/SdkConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ApplicationInfo.h"
#include "sdk/support/PublisherServer.h"

namespace {

using Quillon::Sdk::AppInfoList;
using Quillon::Sdk::SdkConfig;

std::vector<std::string> Ids(const AppInfoList& apps) {
    std::vector<std::string> ids;
    for (const auto& app : apps) ids.push_back(app->packageId);
    return ids;
}

SdkConfig Parsed(const nlohmann::json& body) {
    std::string reason;
    std::optional<SdkConfig> config = SdkConfig::Parse(body.dump(), reason);
    EXPECT_TRUE(config.has_value()) << reason;
    return config.value_or(SdkConfig{});
}

TEST(SdkConfigTest, MembersAreReadByTheirExactNamesAndAbsentOnesStayEmpty) {
    SdkConfig config = Parsed(nlohmann::json::parse(R"({
        "privacyPage": "https://127.0.0.1/p", "PrivacyPage": "https://127.0.0.1/wrong",
        "promotionEnabled": true, "extra": [1, 2],
        "appInfos": [{"name": "A", "sortIndex": 7, "bannerStyle": 2.9}, {}]})"));
    EXPECT_EQ(config.privacyPage, "https://127.0.0.1/p");
    EXPECT_EQ(config.termsPage, "");
    EXPECT_EQ(config.supportEmail, "");
    EXPECT_TRUE(config.promotionEnabled);
    ASSERT_EQ(config.appInfos.size(), 2u);
    EXPECT_EQ(config.appInfos[0]->name, "A");
    EXPECT_EQ(config.appInfos[0]->sortIndex, 7);
    EXPECT_EQ(config.appInfos[0]->bannerStyle, 2);
    EXPECT_EQ(config.appInfos[1]->name, "");
    EXPECT_FALSE(config.appInfos[1]->promoteIcon);
    EXPECT_TRUE(Parsed(nlohmann::json::parse(R"({"appInfos": []})")).appInfos.empty());
}

TEST(SdkConfigTest, BodiesThatAreNotAConfigurationAreRefusedWithAReason) {
    for (const char* body : {
             "not json",
             "[]",
             R"({"privacyPage": "x"})",
             R"({"appInfos": {}})",
             R"({"appInfos": [3]})",
             R"({"appInfos": [{"name": 5}]})",
             R"({"appInfos": [{"sortIndex": "1"}]})",
             R"({"appInfos": [{"sortIndex": 1e30}]})",
             R"({"appInfos": [], "promotionEnabled": "yes"})",
         }) {
        std::string reason;
        EXPECT_FALSE(SdkConfig::Parse(body, reason).has_value()) << body;
        EXPECT_FALSE(reason.empty()) << body;
    }
}

TEST(SdkConfigTest, DerivedListsLeaveOutThisAppAndAppsWithoutAStorePage) {
    platform::ApplicationInfo::SetIdentifier("com.quillon.lattix");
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
    EXPECT_EQ(Ids(config.appInfos),
              (std::vector<std::string>{"com.quillon.lattix", "nostore", "android_only_missing",
                                        "a", "b", "c"}));
    EXPECT_EQ(Ids(config.GPlayAppInfos()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Ids(config.AppStoreAppInfos()),
              (std::vector<std::string>{"android_only_missing", "a", "b", "c"}));
    EXPECT_EQ(Ids(config.CurrentPlatformAppInfos()), Ids(config.GPlayAppInfos()));
    EXPECT_EQ(Ids(config.CurrentPlatformPromoteAppInfos()), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
