// Every text of every screen, popup and dialog, in every language and at a portrait and a
// landscape size, measured with the fonts that draw it: none runs out of its box, none parts a
// word, and none that comes from the language tables is cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/framework/PopupManager.h"
#include "common/services/LanguageInfo.h"
#include "common/services/LocalizationManager.h"
#include "common/services/LocalizedText.h"
#include "game/flow/AccessibilityManager.h"
#include "game/support/GameFixture.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Text.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"

using namespace platform;
using Quillon::Common::LanguageInfo;
using Quillon::Common::LocalizationManager;
using Quillon::Common::PopupManager;

namespace lattix::testing {
namespace {

// Walks the game through its screens, popups and dialogs in one language, window size and text
// scale per case, and collects the texts that do not fit. The suite installs real fonts as the
// measurer once, LaunchIn() brings up the game in the wanted language, and Measure() appends to
// faults_ for whatever is on show. Faults are gathered rather than asserted one by one, so a
// single run reports them all at the end.
struct FitCase {
    std::string language;  // as the languages resource names it
    int width, height;
    int textScale = 100;  // the larger-text setting, percent

    // Doubles as the test's name, so it must be unique and use only letters, digits and
    // underscores. The scale is added only when it is not 100: "German_540x960" and
    // "German_540x960_text150" would otherwise clash.
    std::string Name() const {
        return language + "_" + std::to_string(width) + "x" + std::to_string(height) +
               (textScale == 100 ? "" : "_text" + std::to_string(textScale));
    }
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.Name(); }
};

std::string PathOf(const Transform& t) {
    std::string path = t.gameObject().name();
    // Walks up to the root and puts each parent in front, giving "root/child/text".
    for (const Transform* p = t.parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

class TextFitTest : public GameFixture, public ::testing::WithParamInterface<FitCase> {
  protected:
    // Runs once for the suite, since opening the fonts for each case would be slow. The measurer
    // is process-wide and has to be in place before a game lays out its texts.
    static void SetUpTestSuite() {
        fonts_ = new SdlText(nullptr);
        ASSERT_TRUE(fonts_->Open()) << "the fonts tools/deps.sh installs";
        SdlText::InstallMeasurer(fonts_);
    }
    static void TearDownTestSuite() {
        // Uninstalled before the delete, so that no text measures with freed fonts.
        SdlText::InstallMeasurer(nullptr);
        delete fonts_;
        fonts_ = nullptr;
    }

    void LaunchIn(const FitCase& c) {
        SkipTutorial();
        Launch(7, c.width, c.height);
        const auto info = LanguageInfo::FromName(c.language);
        ASSERT_TRUE(info) << c.language;
        LocalizationManager& localization = *LocalizationManager::Instance();
        const auto& supported = localization.supportedLanguages();
        // A language without a usable font is missing from the supported list. Failing here keeps
        // such a case from passing on texts in another language.
        ASSERT_NE(std::find(supported.begin(), supported.end(), *info), supported.end())
            << c.language << " is left out: no installed font draws it";
        localization.SwitchToLanguage(info->language);
        if (c.textScale != 100) {
            auto* access = World::Current()->FindObjectOfType<AccessibilityManager>();
            ASSERT_NE(access, nullptr);
            // Texts are fitted again over the next frames, so the size to compare with is taken
            // only after the language switch has settled.
            Frames(2);
            const float before = LargestText();
            access->SetTextScale(c.textScale);
            Frames(2);
            // Proves that the setting took effect. Without it a scale that changed nothing would
            // simply repeat the case at 100.
            ASSERT_GT(LargestText(), before) << "the larger text is on";
        }
        Frames(2);
    }

    static float LargestText() {
        float largest = 0;
        // Uses the size after fitting, not the one asked for. Empty texts are skipped, and the
        // result is 0 when there are no others.
        for (const UI::Text* text : World::Current()->FindObjectsOfType<UI::Text>())
            if (!text->text().empty()) largest = std::max(largest, text->fitted().fontSize);
        return largest;
    }
    // Every text on show that does not fit, with where it was seen.
    void Measure(const std::string& where) {
        for (const UI::Text* text : World::Current()->FindObjectsOfType<UI::Text>()) {
            if (text->text().empty() || !text->enabled()) continue;
            const UI::Text::Fitted& fitted = text->fitted();
            const auto* tag = text->gameObject().GetComponent<Quillon::Common::LocalizedText>();
            const auto& table = LocalizationManager::Instance()->currentLocalization().dict;
            // The first fault that applies is the one reported. Only texts with a LocalizedText
            // tag can count as cut short, when the fitted text differs from the full one, or as
            // untranslated, when their key is not in the current table. Other texts need only stay
            // inside their box.
            const char* fault = !fitted.fits                         ? "runs out of its box"
                                : tag && fitted.text != text->text() ? "is cut short"
                                : tag && !tag->Key().empty() && !table.count(tag->Key())
                                    ? "has no translation"
                                    : nullptr;
            if (!fault) continue;
            const Rect r = text->transform().rect();
            faults_.push_back(where + ": " + PathOf(text->transform()) + " \"" + text->text() +
                              "\" " + fault + " (" + std::to_string(r.width) + " x " +
                              std::to_string(r.height) + " at " + std::to_string(fitted.fontSize) +
                              ")");
        }
    }

    // Shows each popup and dialog on its own and measures it.
    void MeasureEveryPopup(const std::string& screen) {
        for (const auto& info : PopupManager::Instance()->popupInfos) {
            const std::string id = info.popupId;
            // A failed assertion leaves this method only: the caller goes on, and the faults found
            // so far are still reported.
            ASSERT_EQ(Run("show " + id + "\nwait 0.5"), 0) << id << ": " << lastScriptMessage_;
            Measure(screen + " " + id);
            // Closed before the next one opens, so that each is measured alone and a fault is not
            // listed again under another name.
            CloseAll();
        }
        auto* sdk = Quillon::Sdk::SdkManager::Instance();
        for (const auto& [name, dialog] : sdk->sdkCanvas->NamedDialogs()) {
            ASSERT_EQ(Run("show " + name + "\nwait 0.5"), 0) << name << ": " << lastScriptMessage_;
            Measure(screen + " " + name);
            CloseAll();
        }
    }
    // Hides the SDK's dialogs and the game's popups, then runs half a second of frames so that
    // they are gone before the next is shown.
    void CloseAll() {
        for (const auto& [name, dialog] :
             Quillon::Sdk::SdkManager::Instance()->sdkCanvas->NamedDialogs())
            if (dialog && dialog->IsShowing()) dialog->Hide(true);
        for (auto* popup : PopupManager::Instance()->ActivePopups()) popup->Hide(true);
        Seconds(0.5);
    }

    // Static because the suite shares it, while faults_ below starts empty for each case, as each
    // test gets its own fixture object.
    inline static SdlText* fonts_ = nullptr;
    std::vector<std::string> faults_;
};

TEST_P(TextFitTest, EveryTextFitsItsBox) {
    LaunchIn(GetParam());
    Measure("home");
    MeasureEveryPopup("home");
    // Classic comes last and stays running, so the popups below are measured over a classic game.
    for (const char* mode : {"timed", "bomb", "classic"}) {
        ASSERT_EQ(Run(std::string("start ") + mode + "\nwait 0.5"), 0) << lastScriptMessage_;
        Measure(std::string("game ") + mode);
    }
    // A five-digit score gives the popups that show points a wide number to fit.
    AddPoints(12345);
    MeasureEveryPopup("game");
    std::string all;
    for (const std::string& fault : faults_) all += "\n  " + fault;
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " texts do not fit:" << all;
}

// Every language the game lists, at a phone's and a laptop's window size, and with the largest
// text on a phone.
std::vector<FitCase> AllLanguages() {
    // Read straight from the source folder, because the cases are listed when the tests are
    // registered, before a fixture has set the resource root.
    std::ifstream file(std::string(LATTIX_SOURCE_ASSETS) + "/" +
                       LocalizationManager::languagesResource);
    // Parsing without exceptions turns a missing or broken file into a value that is not an
    // object, which gives an empty list below.
    const auto listed = nlohmann::json::parse(file, nullptr, false);
    std::vector<FitCase> cases;
    if (!listed.is_object() || !listed.contains("supported")) return cases;
    for (const auto& name : listed["supported"]) {
        if (!name.is_string()) continue;
        cases.push_back({name.get<std::string>(), 540, 960});
        cases.push_back({name.get<std::string>(), 1280, 800});
        cases.push_back({name.get<std::string>(), 540, 960, 150});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(AllLanguages()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return info.param.Name();
                         });

}  // namespace
}  // namespace lattix::testing
