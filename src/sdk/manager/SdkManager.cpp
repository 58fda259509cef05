/*
 * Downloads the publisher's configuration, opens the SDK's dialogs and answers the exit prompt,
 * the ads and the social adapter through hooks. The constructor reads the settings, Awake sets the
 * identifier and the first opening time, and Start claims the single instance, installs the hooks
 * and starts the download. The body is parsed and sorted on the transfer thread, copied into
 * config_ and announced by ConfigDownloaded. The more games and promotion dialogs wait for a run
 * of that download when there is no configuration; the others open directly. OnDestroy removes the
 * hooks again.
 */
#include "sdk/manager/SdkManager.h"

#include "common/ads/MobileAdsManager.h"
#include "common/framework/ExitPrompt.h"
#include "common/services/SocialSdkAdapter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HttpAwait.h"
#include "platform/services/Application.h"
#include "platform/services/ApplicationInfo.h"
#include "platform/services/Clock.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/dialogs/MailAddress.h"
#include "sdk/dialogs/RatePopup.h"
#include "sdk/manager/SdkCanvas.h"

namespace Quillon::Sdk {
namespace {

constexpr const char* kConfigUrlKey = "sdk.config_url";
constexpr const char* kRetryKey = "sdk.retry_seconds";
constexpr const char* kAppIdKey = "sdk.app_id";
constexpr const char* kStoreUrlKey = "sdk.store_url";
constexpr const char* kAppStoreUrlKey = "sdk.app_store_url";
constexpr const char* kStoreDetailsPath = "/store/apps/details?id=";

// The configuration as read on the transfer thread, sorted, or why it could not be read.
struct ParsedConfig {
    std::optional<SdkConfig> config;
    std::string reason;
};

platform::HttpRequest::Preparation ReadConfig() {
    return {"sdk config", [](std::string_view body) {
                // A failed parse is still returned as an object, with no config but a reason, so
                // DownloadConfigRoutine can tell it from a request that prepared nothing.
                auto parsed = std::make_shared<ParsedConfig>();
                parsed->config = SdkConfig::Parse(body, parsed->reason);
                // Sorting here settles the order of all lists derived later, since the getters of
                // SdkConfig only filter.
                if (parsed->config) parsed->config->SortAppInfos();
                // The type put into the any must stay the one that DownloadConfigRoutine names in
                // its prepared call.
                return std::any(std::shared_ptr<const ParsedConfig>(std::move(parsed)));
            }};
}

// Opens a dialog with no data and no closed callback.
void Open(Common::Popup* dialog) {
    if (dialog != nullptr) dialog->Show();
}

}  // namespace

void SdkManager::RegisterSettings() {
    platform::Settings& settings = platform::Settings::Instance();
    settings.Register(kConfigUrlKey, "https://config.quillon-games.example/apps/config.json",
                      "Where the publisher's SDK configuration is downloaded from");
    settings.Register(kRetryKey, 5.0,
                      "Seconds before a failed SDK configuration download is tried again; 0 for "
                      "never");
    settings.Register(kAppIdKey, std::string(platform::ApplicationInfo::kDefaultIdentifier),
                      "This application's identifier in the stores");
    settings.Register(kStoreUrlKey, "https://apps.store.example",
                      "Web address of the store the game is rated in");
    settings.Register(kAppStoreUrlKey, "https://iphone-apps.store.example/app/lattix",
                      "This app's page in the other mobile platform's store");
}

SdkManager* SdkManager::Instance() {
    return instance_.get();
}

Sdk::ConsentManager* SdkManager::ConsentManager() {
    SdkManager* manager = Instance();
    return manager ? manager->consentManager.get() : nullptr;
}

SdkManager::SdkManager() {
    // Registered first, so that the reads below find at least the default values.
    RegisterSettings();
    const platform::Settings& settings = platform::Settings::Instance();
    configUrl = settings.GetString(kConfigUrlKey);
    retryDownloadConfigWaitSeconds = settings.GetFloat(kRetryKey);
    appId_ = settings.GetString(kAppIdKey);
    storeUrl = settings.GetString(kStoreUrlKey);
    appStoreUrl = settings.GetString(kAppStoreUrlKey);
}

void SdkManager::Awake() {
    // One identifier for the whole application: the derived lists, the store page and the
    // support mail all name this app by it.
    if (!appId_.empty()) platform::ApplicationInfo::SetIdentifier(appId_);
    ReadFirstOpenTime();
}

void SdkManager::ReadFirstOpenTime() {
    platform::Preferences& prefs = platform::Preferences::Instance();
    if (prefs.HasKey(kFirstOpenTimeKey)) {
        firstOpenTime_ = prefs.GetInt(kFirstOpenTimeKey);
        return;
    }
    // Taken from the same local clock that OpenDays reads, because the two values are subtracted
    // there.
    firstOpenTime_ = platform::Clock::NowLocal();
    prefs.SetInt(kFirstOpenTimeKey, static_cast<int>(firstOpenTime_));
}

void SdkManager::Start() {
    // A second manager stops here without hooks or download. Its OnDestroy returns early as well,
    // so the hooks of the first one stay in place.
    if (instance_ && instance_.get() != this) {
        platform::Log::Error("There can be only one SdkManager instance");
        return;
    }
    // Set before the hooks go in, because they reach the manager through Instance().
    instance_ = this;
    InstallHooks();
    if (downloadConfig) DownloadConfig();
}

void SdkManager::OnDestroy() {
    if (instance_.get() != this) return;
    instance_.reset();
    RemoveHooks();
}

// The hooks capture no manager but look it up at each call, so one that runs after instance_ is
// cleared finds null and not a destroyed object.
void SdkManager::InstallHooks() {
    Common::ExitPrompt::SetHandler([] {
        if (SdkManager* manager = Instance()) manager->ExitGame();
    });
    Common::ExitPrompt::SetBackKeyTaken([] {
        SdkManager* manager = Instance();
        return manager != nullptr && manager->sdkCanvas && manager->sdkCanvas->TakesBackKey();
    });
    Common::MobileAdsManager::SetSdkManagerReady([] { return Instance() != nullptr; });
    // The consent source has three answers: no value without a consent manager, false for the
    // non-personalized status and true for any other status.
    Common::SocialSdkAdapter::SetConsentSource(
        []() -> std::optional<bool> {
            Sdk::ConsentManager* consent = ConsentManager();
            if (consent == nullptr) return std::nullopt;
            return consent->consentStatus != ConsentType::NonPersonalized;
        },
        [](std::function<void()> changed) -> Common::SocialSdkAdapter::Unsubscribe {
            platform::Ref<Sdk::ConsentManager> consent(ConsentManager());
            if (!consent) return nullptr;
            const platform::EventToken token =
                consent->RequestConfigurationChanged.Subscribe(std::move(changed));
            // The reference is tested again when unsubscribing, as the consent manager may have
            // been destroyed in the meantime.
            return [consent, token] {
                if (consent) consent->RequestConfigurationChanged.Unsubscribe(token);
            };
        });
}

void SdkManager::RemoveHooks() {
    Common::ExitPrompt::SetHandler(nullptr);
    Common::ExitPrompt::SetBackKeyTaken(nullptr);
    Common::MobileAdsManager::SetSdkManagerReady(nullptr);
    Common::SocialSdkAdapter::SetConsentSource(nullptr, nullptr);
}

int SdkManager::OpenDays() const {
    // The cast drops the fraction, so 36 hours after the first opening count as 1 day.
    return static_cast<int>((platform::Clock::NowLocal() - firstOpenTime_) / kSecondsPerDay);
}

bool SdkManager::HasRated() const {
    // True as soon as a star is tapped, even before SubmitRating stores the score; false without
    // the canvas or the dialog.
    return sdkCanvas && sdkCanvas->ratePopup && sdkCanvas->ratePopup->HasRated();
}

void SdkManager::DownloadConfig() {
    StartCoroutine(DownloadConfigRoutine());
}

platform::Routine SdkManager::DownloadConfigRoutine() {
    platform::Log::Info("Downloading sdk config...");
    std::shared_ptr<platform::HttpRequest> request =
        platform::HttpClient::Instance().Get(configUrl, ReadConfig());
    co_await *request;

    const platform::HttpError error = request->error();
    // Only these two errors lead to another attempt. A body that arrived but could not be read
    // ends further down without a retry.
    if (error == platform::HttpError::Connection || error == platform::HttpError::Protocol) {
        platform::Log::Error("Error when downloading config, error: " + request->errorText());
        // Released before the wait, so that the finished request is not held for the whole delay.
        request.reset();
        if (retryDownloadConfigWaitSeconds > 0) {
            co_await platform::WaitForSeconds(retryDownloadConfigWaitSeconds);
            // Starts a separate coroutine and does not await it. A caller waiting for this
            // routine, such as DownloadIfMissing, therefore resumes after the delay without a new
            // configuration, while the next attempt runs on its own.
            DownloadConfig();
        }
        co_return;
    }

    platform::Log::Info("Parsing sdk config...");
    const auto* read = request->prepared<std::shared_ptr<const ParsedConfig>>();
    if (read == nullptr || !(*read)->config) {
        // With a prepared result the reason comes from the parser, otherwise from the request.
        const std::string reason = read != nullptr ? (*read)->reason : request->errorText();
        platform::Log::Error("[SdkManager] The sdk config could not be parsed: " + reason +
                             "; the configuration in use stays");
        co_return;
    }
    // Requests of one address share the parsed configuration; each download keeps a copy.
    std::optional<SdkConfig> parsed = (*read)->config;
    // The pointer in read refers to the request's result, so the copy above has to be made before
    // this.
    request.reset();
    // Only a warning: the rest of the configuration is still used, and
    // SupportPopup::SendSupportEmail checks the address again before it composes a mail.
    if (!MailAddress::IsValid(parsed->supportEmail)) {
        platform::Log::Warning(
            "[SdkManager] The support address of the sdk config is not a mail address; the "
            "support mail is off: " +
            parsed->supportEmail);
    }
    // Replaces the object and does not alter the old one, so an AppInfoList obtained earlier stays
    // valid through its own shared pointers.
    config_ = std::make_shared<SdkConfig>(std::move(*parsed));
    configDownloaded_ = true;
    platform::Log::Info("sdk config ready");
    // Raised last, when config_ and the flag are both set, so a listener can use the configuration
    // at once.
    ConfigDownloaded.Invoke();
}

platform::Routine SdkManager::DownloadIfMissing() {
    // Runs a download of its own even while the one from Start is still under way. It returns when
    // that attempt ends, successful or not, so callers must test config_ afterwards.
    if (!config_ || !configDownloaded_) co_await DownloadConfigRoutine();
}

void SdkManager::ShowConsentPopup() {
    if (sdkCanvas) Open(sdkCanvas->consentPopup.get());
}

void SdkManager::ShowConsentPopupOrPrivacyPolicy() {
    ShowConsentPopup();
}

void SdkManager::ShowMoreGamesPopup() {
    StartCoroutine(MoreGamesRoutine());
}

// A dialog that waits for the configuration opens at once with its loading indicator, so that a
// slow or hanging server does not leave the tap without an answer.
template <class Dialog>
void SdkManager::OpenWaiting(Dialog* popup) {
    // With the configuration at hand nothing opens here; the calling routine fills the dialog
    // first and then shows it.
    if (popup == nullptr || (config_ && configDownloaded_)) return;
    popup->status.Show(LoadStatusView::State::Loading);
    popup->Show();
}

template <class Dialog>
void SdkManager::ShowFailed(Dialog* popup) {
    platform::Log::Error("get sdk config failed!");
    // A dialog closed by the user during the wait stays closed; only one still open changes to the
    // failed state.
    if (popup != nullptr && popup->IsShowing()) popup->status.Show(LoadStatusView::State::Failed);
}

platform::Routine SdkManager::MoreGamesRoutine() {
    platform::Log::Info("Show more games popup...");
    MoreGamesPopup* popup = sdkCanvas ? sdkCanvas->moreGamesPopup.get() : nullptr;
    OpenWaiting(popup);
    co_await DownloadIfMissing();
    // Looked up again, because the canvas or the dialog may have been destroyed while the routine
    // was suspended.
    popup = sdkCanvas ? sdkCanvas->moreGamesPopup.get() : nullptr;
    if (!config_) {
        ShowFailed(popup);
        co_return;
    }
    if (popup == nullptr) co_return;
    popup->SetAppInfos(config_->CurrentPlatformAppInfos());
    popup->status.Show(LoadStatusView::State::Ready);
    popup->Show();
}

void SdkManager::ShowPromotionPopup() {
    StartCoroutine(PromotionRoutine());
}

platform::Routine SdkManager::PromotionRoutine() {
    platform::Log::Info("Show promotion popup...");
    PromotionPopup* popup = sdkCanvas ? sdkCanvas->promotionPopup.get() : nullptr;
    OpenWaiting(popup);
    co_await DownloadIfMissing();
    popup = sdkCanvas ? sdkCanvas->promotionPopup.get() : nullptr;
    if (!config_) {
        ShowFailed(popup);
        co_return;
    }
    if (popup == nullptr) co_return;
    if (!config_->promotionEnabled) {
        // Opened while waiting: nothing to offer after all.
        if (popup->IsShowing()) popup->Hide(true);
        co_return;
    }
    const AppInfoList promoted = config_->CurrentPlatformPromoteAppInfos();
    // The list is in ascending sortIndex order, so the first entry is the promoted app with the
    // lowest index.
    if (!promoted.empty()) popup->SetAppInfo(promoted.front());
    popup->status.Show(LoadStatusView::State::Ready);
    popup->Show();
}

void SdkManager::ShowSupportPopup() {
    if (sdkCanvas) Open(sdkCanvas->supportPopup.get());
}

void SdkManager::ShowRatePopup() {
    if (sdkCanvas) Open(sdkCanvas->ratePopup.get());
}

void SdkManager::ShowRateInStorePopup() {
    if (sdkCanvas) Open(sdkCanvas->rateInStorePopup.get());
}

bool SdkManager::ShowRatePopupIfNotRated() {
    // False covers both cases in which nothing opens: a score exists already, or there is no
    // dialog to show.
    if (HasRated() || !sdkCanvas || !sdkCanvas->ratePopup) return false;
    ShowRatePopup();
    return true;
}

void SdkManager::SendSupportEmail() {
    // The dialog does not open here; its object only supplies the method that checks the recipient
    // and composes the mail.
    SupportPopup* support = sdkCanvas ? sdkCanvas->supportPopup.get() : nullptr;
    if (support == nullptr) return;
    support->SendSupportEmail(std::string(platform::ApplicationInfo::productName()) + " Support",
                              "[[Please type your problem here]]");
}

void SdkManager::ShowPrivacyPolicy() {
    if (config_ && configDownloaded_) OpenWebPage(config_->privacyPage);
}

void SdkManager::ShowTermOfUse() {
    if (config_ && configDownloaded_) OpenWebPage(config_->termsPage);
}

void SdkManager::ExitGame() {
    ExitGamePopup* exit = sdkCanvas ? sdkCanvas->exitGamePopup.get() : nullptr;
    // A repeated request while the prompt is open changes nothing, so its list of apps is not
    // replaced under the user.
    if (exit == nullptr || exit->IsShowing()) return;
    if (exit->promotionPanel) {
        const bool promote = config_ && config_->promotionEnabled;
        // Set on each opening, with an empty list when promotion is off or no configuration is
        // there, so that apps from an earlier opening do not remain.
        exit->promotionPanel->SetAppInfos(promote ? config_->CurrentPlatformPromoteAppInfos()
                                                  : AppInfoList{});
    }
    exit->Show();
}

void SdkManager::RealExitGame() {
    platform::Application::Quit();
}

void SdkManager::RateAppInStore() {
    if (SdkConfig::RunsOnIPhone()) {
        OpenWebPage(appStoreUrl);
        return;
    }
    // For the identifier "com.example.game" this appends
    // "/store/apps/details?id=com.example.game"; the path brings its own leading slash, so
    // storeUrl is given without a trailing one.
    OpenWebPage(storeUrl + kStoreDetailsPath + platform::ApplicationInfo::identifier());
}

void SdkManager::OpenAppLink(const AppInfo& appInfo) {
    // An app without an address for this platform opens nothing, as OpenWebPage returns on an
    // empty string.
    OpenWebPage(SdkConfig::RunsOnIPhone() ? appInfo.appStoreUrl : appInfo.gplayUrl);
}

bool SdkManager::HasModalPopup() const {
    return sdkCanvas && sdkCanvas->modalPanel && sdkCanvas->modalPanel->gameObject().activeSelf();
}

// Deletes the stored values only. What is already in memory, such as firstOpenTime_ and the score
// held by the rate dialog, stays as it is.
void SdkManager::ResetData() {
    platform::Preferences& prefs = platform::Preferences::Instance();
    for (const char* key : {kFirstOpenTimeKey, Sdk::ConsentManager::kConsentStatusKey,
                            Sdk::ConsentManager::kChildDirectedKey, RatePopup::kRateScoreKey}) {
        prefs.DeleteKey(key);
    }
}

void SdkManager::OpenWebPage(const std::string& url) {
    if (url.empty()) return;
    // Links from the settings and from the downloaded configuration both pass through here, so one
    // scheme check covers them. The support mail goes to UrlOpener directly from SupportPopup,
    // since its mailto address would be refused here.
    if (!platform::HttpClient::IsHttpUrl(url)) {
        platform::Log::Warning("[SdkManager] Link not opened, only http and https are allowed: " +
                               url);
        return;
    }
    platform::UrlOpener::Open(url);
}

}  // namespace Quillon::Sdk
