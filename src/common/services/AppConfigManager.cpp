/*
 * Keeps the table of config values in use and replaces it with a downloaded one. Awake fills the
 * table from the authored defaults, Start launches DownloadRoutine, and the static getters read
 * the current table through Config. ReadConfig has the body parsed on the transfer thread; the
 * routine then picks up the prepared result, installs it and raises ConfigDownloaded. A failed
 * transfer can lead to a new routine after a wait, while an unreadable body leaves the table
 * alone.
 */
#include "common/services/AppConfigManager.h"

#include <memory>

#include "platform/engine/HttpAwait.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace Quillon::Common {
namespace {

constexpr const char* kUrlKey = "app_config.url";
constexpr const char* kRetryKey = "app_config.retry_seconds";

// The configuration as read on the transfer thread; empty when the body is not one.
platform::HttpRequest::Preparation ReadConfig() {
    return {"app config", [](std::string_view body) {
                // std::any gives its content back only under the exact stored type, so this type
                // and the one named in DownloadRoutine have to change together.
                return std::any(
                    std::make_shared<const std::optional<AppConfig>>(AppConfig::Parse(body)));
            }};
}

}  // namespace

void AppConfigManager::RegisterSettings() {
    platform::Settings& settings = platform::Settings::Instance();
    settings.Register(kUrlKey, "https://config.quillon-games.example/apps/configs/mosslight.json",
                      "Where the remote app config is downloaded from");
    settings.Register(kRetryKey, 5.0,
                      "Seconds before a failed app config download is tried again; 0 for never");
}

AppConfigManager::AppConfigManager() {
    RegisterSettings();
    const platform::Settings& settings = platform::Settings::Instance();
    configUrl = settings.GetString(kUrlKey);
    retryDownloadConfigWaitSeconds = settings.GetFloat(kRetryKey);
}

// The reference follows the live table, whose contents a finished download replaces, so pointers
// obtained from Find must not be kept across a wait.
const AppConfig& AppConfigManager::Config() {
    static const AppConfig empty;
    if (!Exists()) return empty;
    return Instance()->config;
}

bool AppConfigManager::IsConfigDownloaded() {
    return Exists() && Instance()->isConfigDownloaded;
}

bool AppConfigManager::GetBool(const std::string& key) {
    const bool* value = Config().Find<bool>(key);
    return value != nullptr && *value;
}

int32_t AppConfigManager::GetInteger(const std::string& key) {
    const int32_t* value = Config().Find<int32_t>(key);
    return value != nullptr ? *value : 0;
}

float AppConfigManager::GetFloat(const std::string& key) {
    const float* value = Config().Find<float>(key);
    return value != nullptr ? *value : 0.f;
}

std::optional<std::string> AppConfigManager::GetString(const std::string& key) {
    const std::string* value = Config().Find<std::string>(key);
    if (value == nullptr) return std::nullopt;
    return *value;
}

void AppConfigManager::Awake() {
    SetInstance();
    // The game has one scene for the whole run, so the manager outlives every screen as it is.
    BuildDefaults();
    isConfigDownloaded = false;
}

void AppConfigManager::BuildDefaults() {
    config = AppConfig{};
    for (const AppConfigItem& item : defaultConfigItems) {
        // A key listed twice keeps its last usable value; an item that does not convert is
        // skipped.
        if (auto value = item.GetValueObject()) config.dict.insert_or_assign(item.key, *value);
    }
}

void AppConfigManager::Start() {
    DownloadConfig();
}

void AppConfigManager::DownloadConfig() {
    StartCoroutine(DownloadRoutine());
}

platform::Routine AppConfigManager::DownloadRoutine() {
    platform::Log::Info("Downloading app config...");
    std::shared_ptr<platform::HttpRequest> request =
        platform::HttpClient::Instance().Get(configUrl, ReadConfig());
    co_await *request;

    const platform::HttpError error = request->error();
    if (error == platform::HttpError::Connection || error == platform::HttpError::Protocol) {
        platform::Log::Error("Error when downloading app config, error: " + request->errorText());
        // Lets go of the request before the wait, so this routine does not hold it for the whole
        // retry delay.
        request.reset();
        if (retryDownloadConfigWaitSeconds > 0) {
            co_await platform::WaitForSeconds(retryDownloadConfigWaitSeconds);
            // Starts a fresh routine and lets this one end, instead of looping here.
            DownloadConfig();
        }
        co_return;
    }

    platform::Log::Info("Parsing app config...");
    const auto* read = request->prepared<std::shared_ptr<const std::optional<AppConfig>>>();
    // Copied because the prepared result is shared and const; the copy has to be made before the
    // request is released.
    std::optional<AppConfig> downloaded = read != nullptr ? **read : std::nullopt;
    request.reset();
    if (!downloaded) {
        platform::Log::Error(
            "[AppConfigManager] The app config is not a JSON object with a \"dict\" object; the "
            "values in use stay");
        co_return;
    }
    config = std::move(*downloaded);
    isConfigDownloaded = true;
    // Raised after the table and the flag are set, so handlers already read the new values.
    ConfigDownloaded.Invoke();
    platform::Log::Info("App config ready");
}

}  // namespace Quillon::Common
