/*
 * Starts the game world against an asset and save directory that each test fills first, then
 * checks how the localization manager picks a language, loads its table and pushes texts and
 * pictures to the registered tags. Files, device locale and availability hook have to be in place
 * before StartRun, because the language list and the starting language are settled there. Tags
 * added afterwards take on the language during the next frame, unless they were told not to
 * refresh on start. The log capture keeps counting across runs within one test, so expected counts
 * grow with each restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "platform/services/ApplicationInfo.h"

using namespace Quillon::Common;
using platform::LogLevel;
using platform::SystemLanguage;

namespace lattix_test {
namespace {

// The score entry swaps its two placeholders, so a test can tell filling by number from filling by
// position. "French" maps to the name the language shows for itself, and "Empty" has a blank text
// to exercise the fallback to the key.
const nlohmann::json kFrench = {{"Hello", "Bonjour"},
                                {"Play", "Jouer"},
                                {"French", "Français"},
                                {"Score {0} of {1}", "{1} / {0}"},
                                {"Empty", ""}};
// There is no score entry here, so a German lookup of "Score {0} of {1}" has to fall back to the
// key.
const nlohmann::json kGerman = {{"Hello", "Hallo"}, {"Play", "Spielen"}};
const nlohmann::json kEnglish = {{"Hello", "Hello"}, {"Play", "Play"}, {"English", "English"}};

// The constructor only writes files. No run exists until a test calls StartRun, which leaves each
// test free to replace the list, a table or the save beforehand.
class LocalizationManagerTest : public LocalizationTest {
  protected:
    LocalizationManagerTest() {
        WriteLanguages({"English", "French", "German"});
        WriteTable("English", kEnglish);
        WriteTable("French", kFrench);
        WriteTable("German", kGerman);
    }
};

TEST_F(LocalizationManagerTest, SwitchFromTheLastLanguageWrapsAndRetranslatesEverythingAtOnce) {
    WriteSave(R"({"localization_manager":{"language":15}})");  // German, the last entry
    // The two badges differ in width alone, so the shown width tells which language's file was
    // loaded: 5 for English, 7 for German.
    WritePng(assets / "Localizations/English/badge.png", 5, 1);
    WritePng(assets / "Localizations/German/badge.png", 7, 1);
    StartRun();
    LocalizedText* hello = AddText("Hello");
    LocalizedText* play = AddText("Play");
    LocalizedImage* badge = AddImage("badge");
    driver->Frame();
    ASSERT_EQ(Shown(hello), "Hallo");
    ASSERT_EQ(ShownWidth(badge), 7);
    // Subscribing after the first frame keeps start-up out of the count, so the 1 expected below
    // belongs to the switch.
    int refreshes = 0;
    manager->RefreshAllTexts.Subscribe([&] { ++refreshes; });

    manager->SwitchToNextLanguage();

    EXPECT_EQ(manager->currentLanguage(), SystemLanguage::English);
    EXPECT_EQ(manager->CurrentLanguageInfo().language, SystemLanguage::English);
    EXPECT_EQ(Shown(hello), "Hello");
    EXPECT_EQ(Shown(play), "Play");
    EXPECT_EQ(ShownWidth(badge), 5);
    EXPECT_EQ(refreshes, 1);
    // The saved value is the language's numeric code, not its position in the list: English is
    // entry 0 but is stored as 10.
    EXPECT_EQ(manager->Save(), nlohmann::ordered_json({{"language", 10}}));
    EXPECT_EQ(logs.Count(LogLevel::Info, {"LocalizationManager: set language to English"}), 1);
    EXPECT_EQ(
        logs.Count(LogLevel::Info, {"LocalizationManager: currentLanguageInfo set to English"}), 1);
    // This count also covers start-up, so a run that refreshed everything while starting would
    // fail here with 2.
    EXPECT_EQ(logs.Count(LogLevel::Info, {"LocalizationManager: RefreshAll"}), 1);

    manager->SwitchToNextLanguage();
    EXPECT_EQ(Shown(hello), "Bonjour");
    // The display name is itself a lookup: the key "French" in the French table gives "Français".
    EXPECT_EQ(manager->CurrentLanguageString(), "Français");

    StartRun();  // the old run saved the choice on its way out
    // The file written at the top held 15, so French can only come from the save made when the
    // first run ended.
    EXPECT_EQ(manager->currentLanguage(), SystemLanguage::French);
}

TEST_F(LocalizationManagerTest, LookupFallsBackToTheKeyAndFillsParameters) {
    // No save is written in this test, so the device locale decides the language.
    SetDeviceLocale("fr_FR.UTF-8");
    StartRun();
    struct Case {
        std::string key;
        std::vector<std::string> parameters;
        std::string expected;
    };
    // In the score rows the French text is "{1} / {0}": with 3 and 9 it becomes "9 / 3", while
    // with 3 alone the {1} has no value and stays as written.
    const Case cases[] = {
        {"Hello", {}, "Bonjour"},
        {"Empty", {}, "Empty"},                           // an empty translation shows the key
        {"Reach Score {0}", {"500"}, "Reach Score 500"},  // a missing key is formatted too
        {"Reach Score {0}", {}, "Reach Score {0}"},       // no parameters: not formatted
        {"Score {0} of {1}", {"3", "9"}, "9 / 3"},
        {"Score {0} of {1}", {"3"}, "{1} / 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager->GetLocalizedText(c.key, c.parameters), c.expected) << c.key;
    }
    // The call without a parameter list must fall back to the key in the same way as the one with
    // an empty list.
    EXPECT_EQ(manager->GetLocalizedText("Empty"), "Empty");
}

TEST_F(LocalizationManagerTest, RefreshOnStartFalseKeepsTheAuthoredWordingUntilAskedToRefresh) {
    SetDeviceLocale("de_DE.UTF-8");
    StartRun();
    LocalizedText* eager = AddText("Hello");
    // The second argument false is the refresh-on-start setting, so this tag keeps its authored
    // text until something refreshes it.
    LocalizedText* byRefresh = AddText("Hello", false);
    LocalizedText* byParameters = AddText("Score {0} of {1}", false);
    // Several frames pass, so that a refresh that merely came late would be noticed too.
    driver->RunFrames(3);
    EXPECT_EQ(Shown(eager), "Hallo");
    EXPECT_EQ(Shown(byRefresh), "Hello");
    EXPECT_EQ(Shown(byParameters), "Score {0} of {1}");

    // Setting parameters refreshes this one tag only. German lacks the key, so the key itself is
    // filled, and the other waiting tag still shows "Hello".
    byParameters->SetParameters({"1", "2"});
    EXPECT_EQ(Shown(byParameters), "Score 1 of 2");
    EXPECT_EQ(Shown(byRefresh), "Hello");
    manager->RefreshAll();
    EXPECT_EQ(Shown(byRefresh), "Hallo");
    // The tag must keep its key after its text has changed. If it took "Hallo" as the key, the
    // next language switch would find no entry for it.
    EXPECT_EQ(byRefresh->Key(), "Hello");
}

TEST_F(LocalizationManagerTest, TheSavedLanguageWinsOverTheDeviceLanguage) {
    struct Case {
        const char* save;  // null: no save file
        const char* locale;
        bool loaded;
        SystemLanguage expected;
        const char* shown;
    };
    // The second save is readable but has no localization section, so LoadData reports false and
    // the device language applies. In the third, fr_CA still selects French, which shows that the
    // region does not matter.
    const Case cases[] = {
        {R"({"localization_manager":{"language":14}})", "de_DE.UTF-8", true, SystemLanguage::French,
         "Bonjour"},
        {R"({"game":{"game_count":3}})", "de_DE.UTF-8", false, SystemLanguage::German, "Hallo"},
        {nullptr, "fr_CA.UTF-8", false, SystemLanguage::French, "Bonjour"},
    };
    for (const Case& c : cases) {
        // The previous case saved as its world ended, so the file must go, or a case with a null
        // save would read the language of the one before.
        std::filesystem::remove(data / "save.json");
        if (c.save) WriteSave(c.save);
        SetDeviceLocale(c.locale);
        StartRun();
        EXPECT_EQ(manager->currentLanguage(), c.expected) << c.locale;
        EXPECT_EQ(manager->GetLocalizedText("Hello"), c.shown) << c.locale;
        EXPECT_EQ(manager->LoadData(), c.loaded) << c.locale;
        world.reset();  // saves; the next case writes its own file
    }
}

TEST_F(LocalizationManagerTest, AnUnsupportedLanguageStartsInEnglishAndTheSwitchGoesOnFromThere) {
    struct Case {
        const char* save;
        const char* locale;
    };
    // The last two rows pair a bad saved code with a French device. Ending in English shows that a
    // saved language that cannot be used does not fall through to the device locale.
    const Case cases[] = {
        {nullptr, "th_TH.UTF-8"},                                        // device: Thai
        {R"({"localization_manager":{"language":99}})", "fr_FR.UTF-8"},  // no such code
        {R"({"localization_manager":{"language":22}})", "fr_FR.UTF-8"},  // Japanese, not listed
    };
    for (const Case& c : cases) {
        std::filesystem::remove(data / "save.json");
        if (c.save) WriteSave(c.save);
        SetDeviceLocale(c.locale);
        StartRun();
        EXPECT_EQ(manager->currentLanguage(), SystemLanguage::English) << c.locale;
        EXPECT_EQ(manager->CurrentLanguageString(), "English");
        // The fallback is what gets saved: 10 for English, not the 99 or 22 that was read.
        EXPECT_EQ(manager->Save(), nlohmann::ordered_json({{"language", 10}}));
        manager->SwitchToNextLanguage();
        EXPECT_EQ(manager->currentLanguage(), SystemLanguage::French) << c.locale;
        world.reset();
    }
}

TEST_F(LocalizationManagerTest, AMissingOrBrokenTableLogsTheErrorAndShowsKeys) {
    SetDeviceLocale("fr_FR.UTF-8");
    const std::string tableFile = "Localizations/French.json";
    // This is valid JSON nested 100000 arrays deep, so it tests a limit on depth rather than on
    // syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The last two entries do hold a translation of "Hello", yet the key is expected on screen, so
    // such a table is refused whole. The padding alone takes up kMaxTextBytes, and the JSON around
    // it pushes the file past that size.
    const std::optional<std::string> contents[] = {
        std::nullopt,                  // no file
        R"({"dict": {"Hello": "Bon)",  // cut short
        R"(["Hello", "Bonjour"])",     // not an object
        R"({"Hello": "Bonjour"})",     // no "dict"
        R"({"dict": {"Hello": "Bonjour", "x": )" + deep + "}}",
        R"({"dict": {"Hello": "Bonjour", "x": ")" + std::string(Localization::kMaxTextBytes, ' ') +
            "\"}}",
    };
    int runs = 0;
    for (const std::optional<std::string>& content : contents) {
        std::filesystem::remove(assets / tableFile);
        if (content) WriteAsset(tableFile, *content);
        StartRun();
        ++runs;
        LocalizedText* hello = AddText("Hello");
        driver->Frame();
        // The log is not cleared between runs, so the third content expects three such errors. A
        // run that logged none or two would break the count.
        EXPECT_EQ(
            logs.Count(LogLevel::Error, {"Language French does not have a localization file!"}),
            runs)
            << (content ? content->substr(0, 40) : "no file");
        EXPECT_EQ(Shown(hello), "Hello");
        EXPECT_EQ(manager->GetLocalizedText("Score {0} of {1}", {"1", "2"}), "Score 1 of 2");
        // A failed load costs the texts but not the choice of language.
        EXPECT_EQ(manager->currentLanguage(), SystemLanguage::French);
    }
}

// Thai has a table but is not in the list. Its texts load, while the current language and its info
// stay at English, and so the next switch moves on from English to French.
TEST_F(LocalizationManagerTest, SettingAnUnsupportedLanguageLoadsOnlyItsTable) {
    WriteTable("Thai", {{"Hello", "Sawasdee"}});
    StartRun();
    manager->SetLanguage(SystemLanguage::Thai);
    EXPECT_EQ(manager->GetLocalizedText("Hello"), "Sawasdee");
    EXPECT_EQ(manager->currentLanguage(), SystemLanguage::English);
    EXPECT_EQ(manager->CurrentLanguageInfo().language, SystemLanguage::English);
    EXPECT_EQ(logs.Count(LogLevel::Info, {"LocalizationManager: set language to Thai"}), 1);
    EXPECT_EQ(logs.Count(LogLevel::Info, {"currentLanguageInfo set to Thai"}), 0);
    manager->NextLanguage();
    EXPECT_EQ(manager->currentLanguage(), SystemLanguage::French);
}

TEST_F(LocalizationManagerTest, TheLanguageListComesFromTheAssetsAndTheAvailabilityHook) {
    struct Case {
        std::vector<std::string> listed;  // empty: no list file
        bool japaneseAvailable;
        std::vector<SystemLanguage> expected;
    };
    using L = SystemLanguage;
    // The third row shows the filtering: names that are no usable language are dropped, the second
    // French is ignored and the listed order is kept. The last two rows show that a list that is
    // absent, or empty after filtering, becomes English alone.
    const Case cases[] = {
        {{"English", "Japanese", "French"}, true, {L::English, L::Japanese, L::French}},
        {{"English", "Japanese", "French"}, false, {L::English, L::French}},
        {{"French", "Klingon", "French", "Unknown", "German"}, true, {L::French, L::German}},
        {{}, true, {L::English}},
        {{"Japanese"}, false, {L::English}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(assets / "Localizations/languages.json");
        if (!c.listed.empty()) WriteLanguages(c.listed);
        // The hook is static and outlives a run, so each case installs its own before StartRun
        // builds the list.
        LocalizationManager::SetLanguageAvailable([&c](int code) {
            return c.japaneseAvailable || code != static_cast<int>(L::Japanese);
        });
        StartRun();
        std::vector<SystemLanguage> supported;
        for (const LanguageInfo& info : manager->supportedLanguages()) {
            supported.push_back(info.language);
        }
        EXPECT_EQ(supported, c.expected) << c.listed.size();
    }
}

TEST_F(LocalizationManagerTest, ATextWithoutTextElementLogsAndDestroyedTagsLeaveTheRegistry) {
    StartRun();
    platform::GameObject* bare = world->CreateUIObject("bare");
    bare->AddComponent<LocalizedText>();
    EXPECT_EQ(logs.Count(LogLevel::Error, {"LocalizedText: no text component found!"}), 1);
    LocalizedText* hello = AddText("Hello");
    LocalizedImage* badge = AddImage("badge");
    driver->Frame();
    // The tag without a text element logged its error but is registered all the same, hence two.
    EXPECT_EQ(manager->registeredTextCount(), 2u);
    EXPECT_EQ(manager->registeredImageCount(), 1u);
    manager->RegisterText(*hello);  // already there
    EXPECT_EQ(manager->registeredTextCount(), 2u);

    hello->gameObject().Destroy();
    badge->gameObject().Destroy();
    // No frame runs between Destroy and these checks, so the tags have to leave the registry at
    // once.
    EXPECT_EQ(manager->registeredTextCount(), 1u);
    EXPECT_EQ(manager->registeredImageCount(), 0u);
    // Refreshing now would reach the destroyed tags if the registry still held them.
    manager->RefreshAll();

    LocalizedText* late = AddText("Play");
    driver->Frame();
    manager->gameObject().Destroy();  // tags outliving the manager leave quietly
    late->gameObject().Destroy();
    driver->Frame();
}

}  // namespace
}  // namespace lattix_test
