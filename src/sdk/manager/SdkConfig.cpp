/*
 * Turns the downloaded JSON into the publisher's links and a list of shared AppInfo objects, and
 * derives the lists for each platform from it. Parse checks the outline first, then reads the
 * members through typed readers, with kAppMembers tying each JSON name to its field. The list
 * getters only filter and keep the order they find, so SortAppInfos has to run before them. Their
 * results share the AppInfo objects, so an icon loaded through one list is seen through the others
 * too.
 */
#include "sdk/manager/SdkConfig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/services/ApplicationInfo.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace Quillon::Sdk {
namespace {

using json = nlohmann::json;

// Each reader leaves the field as it is when the member is absent and answers false when the
// member is there with another type (null included).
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

// Any number in the range of an int; a fraction is dropped (2.9 reads as 2).
bool ReadNumber(const json& object, const char* member, int& field) {
    const auto found = object.find(member);
    if (found == object.end()) return true;
    if (!found->is_number()) return false;
    // A float is truncated towards zero before the conversion, so -2.9 reads as -2; a value that
    // does not fit an int yields nothing and counts as a wrong type.
    const std::optional<int> whole = platform::Json::ToInteger<int>(
        found->is_number_float() ? json(std::trunc(found->get<double>())) : *found);
    if (!whole) return false;
    field = *whole;
    return true;
}

struct Member {
    const char* name;
    bool (*read)(const json&, const char*, AppInfo&);
};

// The field is a template argument, so each instantiation is a plain function with the signature
// of Member::read, and one table can serve fields of three types.
template <auto Field>
bool Text(const json& object, const char* name, AppInfo& app) {
    return ReadText(object, name, app.*Field);
}
template <auto Field>
bool Number(const json& object, const char* name, AppInfo& app) {
    return ReadNumber(object, name, app.*Field);
}
template <auto Field>
bool Flag(const json& object, const char* name, AppInfo& app) {
    return ReadFlag(object, name, app.*Field);
}

// A field of AppInfo is filled from the JSON only if it has a row here; a wrapper that does not
// match the field's type fails to compile.
constexpr Member kAppMembers[] = {
    {"name", Text<&AppInfo::name>},
    {"description", Text<&AppInfo::description>},
    {"iconUrl", Text<&AppInfo::iconUrl>},
    {"packageId", Text<&AppInfo::packageId>},
    {"status", Text<&AppInfo::status>},
    {"bannerStyle", Number<&AppInfo::bannerStyle>},
    {"gplayUrl", Text<&AppInfo::gplayUrl>},
    {"appStoreUrl", Text<&AppInfo::appStoreUrl>},
    {"sortIndex", Number<&AppInfo::sortIndex>},
    {"promoteIcon", Flag<&AppInfo::promoteIcon>},
};

// "app 3" with its package id or name when it has a usable one.
std::string EntryName(size_t index, const json& entry) {
    std::string name = "app " + std::to_string(index);
    if (!entry.is_object()) return name;
    // An empty packageId falls through to the name: entry 3 with packageId "" and name "Chess"
    // gives "app 3 (Chess)".
    for (const char* member : {"packageId", "name"}) {
        const auto found = entry.find(member);
        if (found != entry.end() && found->is_string() && !found->get<std::string>().empty()) {
            return name + " (" + found->get<std::string>() + ")";
        }
    }
    return name;
}

void SkipApp(size_t index, const json& entry, const std::string& why) {
    platform::Log::Warning("[SdkConfig] Skipping " + EntryName(index, entry) + ": " + why);
}

std::optional<AppInfo> ReadApp(size_t index, const json& entry) {
    if (!entry.is_object()) {
        SkipApp(index, entry, "it is not an object");
        return std::nullopt;
    }
    AppInfo app;
    // The first mismatch ends the loop, so an entry with several bad members gives one warning,
    // naming the first in table order.
    for (const Member& member : kAppMembers) {
        if (!member.read(entry, member.name, app)) {
            SkipApp(index, entry, std::string("\"") + member.name + "\" has the wrong type");
            return std::nullopt;
        }
    }
    return app;
}

}  // namespace

std::optional<SdkConfig> SdkConfig::Parse(std::string_view body, std::string& reason) {
    std::string why;
    const std::optional<json> root = platform::Json::Parse(body, kMaxBodyBytes, &why);
    if (!root) {
        reason = "the body is " + why;
        return std::nullopt;
    }
    if (!root->is_object()) {
        reason = "the body is not a JSON object";
        return std::nullopt;
    }
    const auto apps = root->find("appInfos");
    if (apps == root->end() || !apps->is_array()) {
        reason = "\"appInfos\" is not an array";
        return std::nullopt;
    }
    SdkConfig config;
    // A bad member at the top level costs only itself: the reader has left the default in place
    // and parsing goes on, whereas in an app entry it drops the whole entry.
    auto keep = [&](bool ok, const char* member) {
        if (!ok) {
            platform::Log::Warning(std::string("[SdkConfig] \"") + member +
                                   "\" has the wrong type; it is left empty");
        }
    };
    keep(ReadText(*root, "privacyPage", config.privacyPage), "privacyPage");
    keep(ReadText(*root, "termsPage", config.termsPage), "termsPage");
    keep(ReadText(*root, "supportEmail", config.supportEmail), "supportEmail");
    keep(ReadFlag(*root, "promotionEnabled", config.promotionEnabled), "promotionEnabled");
    // The index counts skipped entries too, so the one in a warning is the entry's position in the
    // array, from zero.
    for (size_t i = 0; i < apps->size(); ++i) {
        std::optional<AppInfo> app = ReadApp(i, (*apps)[i]);
        // Shared ownership is required, because AppInfo::DownloadIcon calls shared_from_this.
        if (app) config.appInfos.push_back(std::make_shared<AppInfo>(std::move(*app)));
    }
    return config;
}

void SdkConfig::SortAppInfos() {
    // The comparison dereferences both pointers, so the list must hold no null; Parse adds none.
    std::stable_sort(appInfos.begin(), appInfos.end(),
                     [](const auto& a, const auto& b) { return a->sortIndex < b->sortIndex; });
}

// The member pointer selects the store address that decides: an app whose address for that store
// is empty is left out. This application is recognised by comparing packageId with the identifier,
// which SdkManager::Awake sets.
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
    // Whatever is not an iPhone gets the gplayUrl list, desktops included.
    return RunsOnIPhone() ? AppStoreAppInfos() : GPlayAppInfos();
}

AppInfoList SdkConfig::CurrentPlatformPromoteAppInfos() const {
    AppInfoList out = CurrentPlatformAppInfos();
    // Erases from the returned copy; appInfos itself keeps its entries.
    std::erase_if(out, [](const auto& app) { return !app->promoteIcon; });
    return out;
}

bool SdkConfig::RunsOnIPhone() {
    return platform::ApplicationInfo::platformName() == "iPhone";
}

}  // namespace Quillon::Sdk
