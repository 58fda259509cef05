#pragma once
// The hub of the publisher's SDK: downloads its configuration (links, support address, the
// publisher's apps), remembers when the game was first opened, and is the one entry point for
// the SDK's dialogs on the SDK canvas. Others reach it through Instance(), set on its first
// frame; it then plugs itself into the library's hooks (exit prompt and back key, ads start-up,
// social SDK consent).
//
// Links that come with the downloaded configuration are opened only when they are http or
// https addresses.
//
// Settings (docs/settings.md): sdk.config_url, sdk.retry_seconds, sdk.app_id, sdk.store_url,
// sdk.app_store_url.
#include <cstdint>
#include <memory>
#include <string>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"
#include "sdk/manager/AppInfo.h"
#include "sdk/manager/SdkConfig.h"

namespace Quillon::Sdk {

class ConsentManager;
class SdkCanvas;

class SdkManager : public Common::ComponentBase {
  public:
    static constexpr const char* kFirstOpenTimeKey = "qsdk_first_open_time";
    static constexpr int kSecondsPerDay = 86400;

    static void RegisterSettings();

    // The running manager, or null before its first frame.
    static SdkManager* Instance();
    // The running manager's consent manager, or null.
    static Sdk::ConsentManager* ConsentManager();

    // Reads the settings; the scene may change the fields before the first frame.
    SdkManager();

    std::string configUrl;
    bool showConsentPopup = true;
    bool downloadConfig = true;
    // 0 or less: a failed download is not retried.
    float retryDownloadConfigWaitSeconds = 5;
    // This app's page in the other mobile platform's store.
    std::string appStoreUrl;
    // The web address of the store this platform rates in.
    std::string storeUrl;
    // Shown for an app whose icon has not arrived.
    std::shared_ptr<platform::Texture> defaultIconTexture;
    platform::Ref<SdkCanvas> sdkCanvas;
    platform::Ref<Sdk::ConsentManager> consentManager;
    // After every successful download.
    platform::Event<> ConfigDownloaded;

    // A configuration was downloaded and parsed in this run.
    bool configDownloaded() const { return configDownloaded_; }
    // The configuration in use; null before the first successful download.
    const SdkConfig* config() const { return config_.get(); }
    // The first start on this device, seconds since 1970-01-01 00:00 of the local clock.
    int64_t firstOpenTime() const { return firstOpenTime_; }

    // Whole days since the first start.
    int OpenDays() const;
    bool HasRated() const;
    void DownloadConfig();

    void ShowConsentPopup();
    void ShowConsentPopupOrPrivacyPolicy();
    void ShowMoreGamesPopup();
    void ShowPromotionPopup();
    void ShowSupportPopup();
    void ShowRatePopup();
    void ShowRateInStorePopup();
    // False when a rating is held or there is no rating dialog; else opens it.
    bool ShowRatePopupIfNotRated();
    void SendSupportEmail();
    // Only once a configuration has been downloaded.
    void ShowPrivacyPolicy();
    void ShowTermOfUse();
    // The exit prompt, with the promoted apps when promotion is on; nothing while it is open.
    void ExitGame();
    void RealExitGame();
    void RateAppInStore();
    void OpenAppLink(const AppInfo& appInfo);
    bool HasModalPopup() const;
    void ResetData();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Routine DownloadConfigRoutine();
    platform::Routine MoreGamesRoutine();
    platform::Routine PromotionRoutine();
    template <class Dialog>
    void OpenWaiting(Dialog* popup);
    template <class Dialog>
    void ShowFailed(Dialog* popup);
    // Runs a download to its end when there is no configuration yet.
    platform::Routine DownloadIfMissing();
    void ReadFirstOpenTime();
    static void InstallHooks();
    static void RemoveHooks();
    // Opens an http or https address; anything else is refused with a warning.
    static void OpenWebPage(const std::string& url);

    static inline platform::Ref<SdkManager> instance_;

    std::string appId_;
    bool configDownloaded_ = false;
    std::shared_ptr<SdkConfig> config_;
    int64_t firstOpenTime_ = 0;
};

}  // namespace Quillon::Sdk
