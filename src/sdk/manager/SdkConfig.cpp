#include "sdk/manager/SdkConfig.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/ApplicationInfo.h"
#include "platform/services/Json.h"

namespace Quillon::Sdk {
namespace {

using json = nlohmann::json;

// Each reader leaves the field as it is when the member is absent and answers false when the
// member is there with another type.
bool ReadText(const json& object, const char* member, std::string& field) {
    const auto found = object.find(member);
    if (found == object.end()) return true;
    if (!found->is_string()) return false;
    field = found->get<std::string>();
    return true;
}

bool ReadFlag(const json& object, const char* member, bool& field) {
    const auto found = object.find(member);
    if (found == object.end()) return true;
    if (!found->is_boolean()) return false;
    field = found->get<bool>();
    return true;
}

bool ReadNumber(const json& object, const char* member, int& field) {
    const auto found = object.find(member);
    if (found == object.end()) return true;
    if (!found->is_number()) return false;
    const double value = found->get<double>();
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) {
        return false;
    }
    field = static_cast<int>(value);
    return true;
}

std::optional<AppInfo> ReadApp(const json& object, std::string& reason) {
    AppInfo app;
    if (!object.is_object()) {
        reason = "an entry of \"appInfos\" is not an object";
        return std::nullopt;
    }
    const bool ok =
        ReadText(object, "name", app.name) && ReadText(object, "description", app.description) &&
        ReadText(object, "iconUrl", app.iconUrl) && ReadText(object, "packageId", app.packageId) &&
        ReadText(object, "status", app.status) &&
        ReadNumber(object, "bannerStyle", app.bannerStyle) &&
        ReadText(object, "gplayUrl", app.gplayUrl) &&
        ReadText(object, "appStoreUrl", app.appStoreUrl) &&
        ReadNumber(object, "sortIndex", app.sortIndex) &&
        ReadFlag(object, "promoteIcon", app.promoteIcon);
    if (!ok) {
        reason = "a member of an app has the wrong type";
        return std::nullopt;
    }
    return app;
}

}  // namespace

std::optional<SdkConfig> SdkConfig::Parse(std::string_view body, std::string& reason) {
    const std::optional<json> root = platform::Json::Parse(body);
    if (!root || !root->is_object()) {
        reason = "the body is not a JSON object";
        return std::nullopt;
    }
    SdkConfig config;
    if (!ReadText(*root, "privacyPage", config.privacyPage) ||
        !ReadText(*root, "termsPage", config.termsPage) ||
        !ReadText(*root, "supportEmail", config.supportEmail) ||
        !ReadFlag(*root, "promotionEnabled", config.promotionEnabled)) {
        reason = "a member has the wrong type";
        return std::nullopt;
    }
    const auto apps = root->find("appInfos");
    if (apps == root->end() || !apps->is_array()) {
        reason = "\"appInfos\" is not an array";
        return std::nullopt;
    }
    for (const json& entry : *apps) {
        std::optional<AppInfo> app = ReadApp(entry, reason);
        if (!app) return std::nullopt;
        config.appInfos.push_back(std::make_shared<AppInfo>(std::move(*app)));
    }
    return config;
}

void SdkConfig::SortAppInfos() {
    std::stable_sort(appInfos.begin(), appInfos.end(),
                     [](const auto& a, const auto& b) { return a->sortIndex < b->sortIndex; });
}

AppInfoList SdkConfig::OtherApps(std::string AppInfo::*storeUrl) const {
    const std::string& self = platform::ApplicationInfo::identifier();
    AppInfoList out;
    for (const auto& app : appInfos) {
        if (!((*app).*storeUrl).empty() && app->packageId != self) out.push_back(app);
    }
    return out;
}

AppInfoList SdkConfig::GPlayAppInfos() const {
    return OtherApps(&AppInfo::gplayUrl);
}

AppInfoList SdkConfig::AppStoreAppInfos() const {
    return OtherApps(&AppInfo::appStoreUrl);
}

AppInfoList SdkConfig::CurrentPlatformAppInfos() const {
    return RunsOnIPhone() ? AppStoreAppInfos() : GPlayAppInfos();
}

AppInfoList SdkConfig::CurrentPlatformPromoteAppInfos() const {
    AppInfoList out = CurrentPlatformAppInfos();
    std::erase_if(out, [](const auto& app) { return !app->promoteIcon; });
    return out;
}

bool SdkConfig::RunsOnIPhone() {
    return platform::ApplicationInfo::platformName() == "iPhone";
}

}  // namespace Quillon::Sdk
