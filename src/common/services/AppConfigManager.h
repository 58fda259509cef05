#pragma once
// The remote app config: a small table of named values that the publisher changes without a
// release. The game starts from the authored defaults; at start the table is downloaded from the
// configuration endpoint, and once a download has succeeded the downloaded table replaces the
// defaults for the rest of the run (a key missing from the file then reads as absent).
//
// A failed download (no connection, an error status) is retried every
// retryDownloadConfigWaitSeconds without limit; 0 or less means no retry. A body that is not
// {"dict": {...}} is logged as an error and the table in use stays as it was, not retried.
//
// Settings (docs/settings.md): app_config.url, app_config.retry_seconds.
#include <optional>
#include <string>
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "common/services/AppConfig.h"
#include "common/services/AppConfigItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace Quillon::Common {

class AppConfigManager : public SingletonComponent<AppConfigManager> {
  public:
    static void RegisterSettings();

    // Reads the settings. The scene sets the fields while the object is inactive, before the
    // creation step builds the table from the defaults.
    AppConfigManager();

    std::string configUrl;
    float retryDownloadConfigWaitSeconds = 5;
    std::vector<AppConfigItem> defaultConfigItems{
        {"restoreInterstitial", AppConfigValueType::Bool, "false"}};
    // Raised after each successful download.
    platform::Event<> ConfigDownloaded;

    // The table in use; empty while there is no manager.
    static const AppConfig& Config();
    static bool IsConfigDownloaded();
    // The value under the key when it is exactly of the getter's type; else false, 0, 0, nothing.
    static bool GetBool(const std::string& key);
    static int32_t GetInteger(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::optional<std::string> GetString(const std::string& key);

    // Starts a download and returns at once; downloads started meanwhile run independently.
    void DownloadConfig();

    void Awake() override;
    void Start() override;

  private:
    platform::Routine DownloadRoutine();
    void BuildDefaults();

    AppConfig config;
    bool isConfigDownloaded = false;
};

}  // namespace Quillon::Common
