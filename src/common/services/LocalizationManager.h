#pragma once
// All user-visible text goes through one lookup: a key is the English source wording and the
// current language's table maps it to the translation. Tagged texts and images register here and
// are retranslated together when the language changes. The chosen language is saved.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"
#include "common/services/LanguageInfo.h"
#include "common/services/Localization.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/SystemLanguage.h"

namespace Quillon::Common {

class LocalizedImage;
class LocalizedText;

class LocalizationManager : public SingletonComponent<LocalizationManager>, public ISaveable {
  public:
    static constexpr const char* resourcesPath = "Localizations";
    // The switch order, read from this resource: {"supported": ["English", "French", ...],
    // "names": {"French": "Français", ...}}.
    static constexpr const char* languagesResource = "Localizations/languages.json";

    // Authoring settings; the running game does not use them.
    std::vector<std::string> gameFontDirs{"Assets/Lattix/Fonts"};
    std::string localizationsPath = "Assets/Lattix/Localizations";
    std::string EditorResourcesPath() const;

    // Some scripts need a font the system may lack; the backend says which codes it can draw.
    // Languages it refuses are left out of the supported list of managers created afterwards.
    // An empty function makes every language available again.
    static void SetLanguageAvailable(std::function<bool(int code)> available);

    const std::vector<LanguageInfo>& supportedLanguages() const { return supportedLanguages_; }
    // Listed languages left out because no installed font can draw them.
    const std::vector<LanguageInfo>& leftOutLanguages() const { return leftOutLanguages_; }
    platform::SystemLanguage currentLanguage() const { return currentLanguage_; }
    const LanguageInfo& CurrentLanguageInfo() const { return currentLanguageInfo_; }
    const Localization& currentLocalization() const { return currentLocalization_; }
    // The display name of the current language in the current language.
    std::string CurrentLanguageString() const;
    // A language's name in itself ("Deutsch"), from the languages resource's "names"; its name
    // in the current language when the resource has none.
    std::string OwnName(platform::SystemLanguage language) const;

    // The key itself when the table has no text (or an empty one) for it.
    std::string GetLocalizedText(const std::string& key) const;
    // As above, then composite formatting with the parameters; none: the text as it stands.
    std::string GetLocalizedText(const std::string& key,
                                 const std::vector<std::string>& parameters) const;

    void SetLanguage(platform::SystemLanguage language);
    void NextLanguage();
    void SwitchToNextLanguage();
    // SetLanguage then RefreshAll: what the language list does.
    void SwitchToLanguage(platform::SystemLanguage language);
    void SetLocalization(platform::SystemLanguage language);

    void RegisterText(LocalizedText& text);
    void UnregisterText(const LocalizedText& text);
    void RegisterImage(LocalizedImage& image);
    void UnregisterImage(const LocalizedImage& image);
    size_t registeredTextCount() const { return allTexts.size(); }
    size_t registeredImageCount() const { return allImages.size(); }

    void RefreshAll();
    platform::Event<> RefreshAllTexts;

    std::string SaveId() const override { return "localization_manager"; }
    nlohmann::ordered_json Save() override;
    // The saved language (true) or the device's (false).
    bool LoadData();

    void Awake() override;
    void OnDestroy() override;

  private:
    void ReadSupportedLanguages();
    const LanguageInfo* FindSupported(platform::SystemLanguage language) const;
    void StartWithSupportedLanguage();

    std::vector<LanguageInfo> supportedLanguages_;
    std::vector<LanguageInfo> leftOutLanguages_;
    std::map<std::string, std::string> ownNames_;
    platform::SystemLanguage currentLanguage_ = platform::SystemLanguage::English;
    LanguageInfo currentLanguageInfo_;
    Localization currentLocalization_;
    std::map<int, platform::Ref<LocalizedText>> allTexts;
    std::map<int, platform::Ref<LocalizedImage>> allImages;
};

}  // namespace Quillon::Common
