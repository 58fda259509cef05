/*
 * Chooses the language, loads its table and answers text lookups from it. Awake reads the
 * supported list first, then takes the saved or device language, replaces it when it is not
 * listed, and loads its table. Later changes go through SetLanguage, which swaps the table but
 * leaves the screen alone; RefreshAll then makes the registered texts and images fetch their
 * content again. The supported list is never empty after Awake has read it, and both the fallback
 * and the cycling through languages depend on that.
 */
#include "common/services/LocalizationManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/framework/SaveManager.h"
#include "common/framework/SaveSection.h"
#include "common/services/LocalizedImage.h"
#include "common/services/LocalizedText.h"
#include "common/services/TextFormat.h"
#include "platform/services/ApplicationInfo.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Quillon::Common {
namespace {

using platform::SystemLanguage;

// One function shared by all managers. Being a local static, it is built on first use, so it can
// be set before a manager exists.
std::function<bool(int)>& languageAvailable() {
    static std::function<bool(int)> available;
    return available;
}

bool IsAvailable(SystemLanguage language) {
    const auto& available = languageAvailable();
    return !available || available(static_cast<int>(language));
}

std::string NameOf(SystemLanguage language) {
    return LanguageInfo{language}.Name();
}

// Checks the range on the 64-bit value before narrowing, so a damaged save cannot wrap round to a
// valid code. For example, -1 gives Unknown, which is never in the supported list and so leads to
// the fallback language.
SystemLanguage FromCode(int64_t code) {
    const bool known = code >= 0 && code < static_cast<int64_t>(SystemLanguage::Unknown);
    return known ? static_cast<SystemLanguage>(code) : SystemLanguage::Unknown;
}

// A missing resource and unparsable text both come back as nothing; callers cannot tell them
// apart.
std::optional<nlohmann::json> LanguagesDocument() {
    const std::optional<std::string> text =
        platform::Resources::LoadText(LocalizationManager::languagesResource);
    if (!text) return std::nullopt;
    return platform::Json::Parse(*text);
}

// Each language's name in itself; entries that are not short texts are skipped.
std::map<std::string, std::string> ListedOwnNames(const std::optional<nlohmann::json>& document) {
    // The limit counts bytes, not letters: "Français" takes 9 in UTF-8, because ç needs two.
    constexpr size_t kMaxNameBytes = 64;
    std::map<std::string, std::string> names;
    if (!document || !document->is_object()) return names;
    auto it = document->find("names");
    if (it == document->end() || !it->is_object()) return names;
    for (const auto& [language, name] : it->items()) {
        if (name.is_string() && name.get_ref<const std::string&>().size() <= kMaxNameBytes) {
            names[language] = name.get<std::string>();
        } else {
            platform::Log::Warning("LocalizationManager: the own name of " + language +
                                   " is not a short text, ignored");
        }
    }
    return names;
}

// The names listed in the languages resource; nothing when it is missing or unusable.
std::optional<std::vector<std::string>> ListedLanguageNames(
    const std::optional<nlohmann::json>& document) {
    const std::string path = LocalizationManager::languagesResource;
    // No document at all returns without a warning here; only a document of the wrong shape is
    // reported below. An empty "supported" array is valid and gives an empty list, not nothing.
    if (!document) return std::nullopt;
    const nlohmann::json* list = nullptr;
    if (document && document->is_object()) {
        auto it = document->find("supported");
        if (it != document->end() && it->is_array()) list = &*it;
    }
    if (!list) {
        platform::Log::Warning("LocalizationManager: " + path +
                               " is not {\"supported\": [names]}, ignored");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const nlohmann::json& entry : *list) {
        if (entry.is_string()) {
            names.push_back(entry.get<std::string>());
        } else {
            platform::Log::Warning("LocalizationManager: non-text entry in " + path + " ignored");
        }
    }
    return names;
}

}  // namespace

// The last resort is the plain code name, since GetLocalizedText returns its key when the current
// table has no entry for it.
std::string LocalizationManager::OwnName(SystemLanguage language) const {
    const std::string name = NameOf(language);
    auto it = ownNames_.find(name);
    return it != ownNames_.end() ? it->second : GetLocalizedText(name);
}

std::string LocalizationManager::EditorResourcesPath() const {
    return localizationsPath + "/Resources/" + resourcesPath;
}

void LocalizationManager::SetLanguageAvailable(std::function<bool(int code)> available) {
    languageAvailable() = std::move(available);
}

// The order matters: LoadData may leave a language that is not listed, and
// StartWithSupportedLanguage corrects it using the list read before. Only that last step fills the
// current info and table, so lookups made earlier in this method would return their keys.
void LocalizationManager::Awake() {
    allTexts.clear();
    allImages.clear();
    ReadSupportedLanguages();
    if (SaveManager* store = SaveManager::Instance()) store->Register(*this);
    LoadData();
    StartWithSupportedLanguage();
}

void LocalizationManager::OnDestroy() {
    allTexts.clear();
    allImages.clear();
}

// Rebuilds both lists from the resource, keeping its order, which is also the order NextLanguage
// follows. A name listed twice enters the supported list once, so cycling does not stop on it
// twice.
void LocalizationManager::ReadSupportedLanguages() {
    supportedLanguages_.clear();
    leftOutLanguages_.clear();
    const std::optional<nlohmann::json> document = LanguagesDocument();
    ownNames_ = ListedOwnNames(document);
    for (const std::string& name :
         ListedLanguageNames(document).value_or(std::vector<std::string>{})) {
        const std::optional<LanguageInfo> info = LanguageInfo::FromName(name);
        if (!info) {
            platform::Log::Warning("LocalizationManager: unknown language " + name + " ignored");
        } else if (!IsAvailable(info->language)) {
            platform::Log::Info("LocalizationManager: " + name + " left out, it cannot be shown");
            leftOutLanguages_.push_back(*info);
        } else if (!FindSupported(info->language)) {
            supportedLanguages_.push_back(*info);
        }
    }
    // Keeps at least one entry in the list; front() in the fallback and begin() in NextLanguage
    // are dereferenced without an emptiness check.
    if (supportedLanguages_.empty()) {
        platform::Log::Warning("LocalizationManager: no supported language listed, using English");
        supportedLanguages_.push_back(LanguageInfo{SystemLanguage::English});
    }
}

// Sets only the language code; the info and the table still belong to the previous language until
// a later step updates them. Having no save manager and having no saved section are treated alike:
// the device language is used.
bool LocalizationManager::LoadData() {
    SaveManager* store = SaveManager::Instance();
    const std::optional<nlohmann::json> section =
        store ? store->LoadSave(*this) : std::optional<nlohmann::json>();
    if (section) {
        currentLanguage_ = FromCode(SaveSection::Int(*section, "language"));
        return true;
    }
    currentLanguage_ = platform::ApplicationInfo::systemLanguage();
    return false;
}

// A language outside the list has no entry for the switch to start from: English stands in
// (the first listed language when English itself is not listed).
void LocalizationManager::StartWithSupportedLanguage() {
    // With German and Spanish listed and French saved, English is not found either, so German, the
    // first entry, is used.
    if (!FindSupported(currentLanguage_)) {
        const SystemLanguage fallback = FindSupported(SystemLanguage::English)
                                            ? SystemLanguage::English
                                            : supportedLanguages_.front().language;
        platform::Log::Info("LocalizationManager: " + NameOf(currentLanguage_) +
                            " is not supported, using " + NameOf(fallback));
        currentLanguage_ = fallback;
    }
    // The lookup cannot give null here, because the language was either found above or taken from
    // the list.
    currentLanguageInfo_ = *FindSupported(currentLanguage_);
    // Loads the table directly instead of calling SetLanguage, so starting up does not report the
    // save section as changed.
    SetLocalization(currentLanguage_);
}

// The result points into supportedLanguages_ and is valid only until that vector is changed, as
// ReadSupportedLanguages does.
const LanguageInfo* LocalizationManager::FindSupported(SystemLanguage language) const {
    auto it =
        std::find_if(supportedLanguages_.begin(), supportedLanguages_.end(),
                     [language](const LanguageInfo& info) { return info.language == language; });
    return it == supportedLanguages_.end() ? nullptr : &*it;
}

std::string LocalizationManager::CurrentLanguageString() const {
    return GetLocalizedText(NameOf(currentLanguage_));
}

std::string LocalizationManager::GetLocalizedText(const std::string& key) const {
    const auto it = currentLocalization_.dict.find(key);
    // An empty translation counts as missing, so an unfinished table shows the source wording
    // instead of a blank element.
    if (it == currentLocalization_.dict.end() || it->second.empty()) return key;
    return it->second;
}

std::string LocalizationManager::GetLocalizedText(
    const std::string& key, const std::vector<std::string>& parameters) const {
    std::string text = GetLocalizedText(key);
    // Without parameters the text skips the formatter, so any braces in it stay exactly as
    // written.
    if (parameters.empty()) return text;
    return TextFormat::Composite(text, parameters);
}

// Does not refresh what is on screen; the Switch methods add that step, and other callers must run
// RefreshAll themselves.
void LocalizationManager::SetLanguage(SystemLanguage language) {
    const std::string name = NameOf(language);
    platform::Log::Info("LocalizationManager: set language to " + name);
    if (const LanguageInfo* info = FindSupported(language)) {
        // Choosing the language already in use does not report a change to the save manager,
        // though its table is loaded again below.
        if (language != currentLanguage_ && SaveManager::Exists())
            SaveManager::Instance()->SectionChanged();
        currentLanguageInfo_ = *info;
        currentLanguage_ = language;
        platform::Log::Info("LocalizationManager: currentLanguageInfo set to " + name);
    }
    SetLocalization(language);
}

// Steps through the list and wraps round: with English, French and German listed, German leads
// back to English. A current language that is not found starts again at the first entry.
void LocalizationManager::NextLanguage() {
    auto it =
        std::find(supportedLanguages_.begin(), supportedLanguages_.end(), currentLanguageInfo_);
    if (it != supportedLanguages_.end()) ++it;
    if (it == supportedLanguages_.end()) it = supportedLanguages_.begin();
    SetLanguage(it->language);
}

void LocalizationManager::SwitchToNextLanguage() {
    NextLanguage();
    RefreshAll();
}

void LocalizationManager::SwitchToLanguage(SystemLanguage language) {
    SetLanguage(language);
    RefreshAll();
}

// Loads the table from a path such as "Localizations/French". Entries that are not strings only
// cause a warning, and the rest of the table is still used.
void LocalizationManager::SetLocalization(SystemLanguage language) {
    const std::string name = NameOf(language);
    const std::string path = std::string(resourcesPath) + "/" + name;
    std::optional<Localization> table;
    if (const std::optional<std::string> text = platform::Resources::LoadText(path)) {
        std::string problem;
        int skipped = 0;
        table = Localization::FromJson(*text, &problem, &skipped);
        if (!table) {
            platform::Log::Warning("LocalizationManager: " + path + " is unusable: " + problem);
        } else if (skipped > 0) {
            platform::Log::Warning("LocalizationManager: " + path + ": " + std::to_string(skipped) +
                                   " entries without a text ignored");
        }
    }
    if (!table) {
        platform::Log::Error("Language " + name + " does not have a localization file!");
        // An empty table replaces the old one, so lookups return their keys instead of texts left
        // over from the previous language.
        table.emplace();
    }
    currentLocalization_ = std::move(*table);
}

void LocalizationManager::RegisterText(LocalizedText& text) {
    // The instance ID is the map key, so registering the same element again leaves its first entry
    // in place.
    allTexts.try_emplace(text.GetInstanceID(), &text);
}

void LocalizationManager::UnregisterText(const LocalizedText& text) {
    // Erasing an ID that is not present does nothing, so elements that never registered, or that
    // go after OnDestroy cleared the maps, need no special case.
    allTexts.erase(text.GetInstanceID());
}

void LocalizationManager::RegisterImage(LocalizedImage& image) {
    allImages.try_emplace(image.GetInstanceID(), &image);
}

void LocalizationManager::UnregisterImage(const LocalizedImage& image) {
    allImages.erase(image.GetInstanceID());
}

void LocalizationManager::RefreshAll() {
    platform::Log::Info("LocalizationManager: RefreshAll");
    // Copies: a refresh may register or destroy tagged elements.
    const auto texts = allTexts;
    for (const auto& [id, text] : texts) {
        // Tested at each turn, because an earlier refresh in this loop may have destroyed the
        // element.
        if (text) text->RefreshText();
    }
    const auto images = allImages;
    for (const auto& [id, image] : images) {
        if (image) image->RefreshImage();
    }
    // Entries whose element is gone are dropped from the real maps only now, once the loops over
    // the copies are done.
    std::erase_if(allTexts, [](const auto& entry) { return !entry.second; });
    std::erase_if(allImages, [](const auto& entry) { return !entry.second; });
    // Raised last, so listeners run after the registered texts and images have been updated.
    RefreshAllTexts.Invoke();
}

// The code is stored as a number under the same "language" key that LoadData reads. Renumbering
// the SystemLanguage values would therefore change the meaning of existing saves.
nlohmann::ordered_json LocalizationManager::Save() {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    section["language"] = static_cast<int>(currentLanguage_);
    return section;
}

}  // namespace Quillon::Common
