/*
 * Provides the fixture that localization tests derive from. A test first writes its language list,
 * tables and, if wanted, a save file, then calls StartRun, which creates the world, and only then
 * adds text or image elements. Another StartRun on the same folders plays the next launch of the
 * game, so what one run saved is there for the following one. The locale variables, the two folder
 * roots and the language hook are process-wide, so the destructor puts each of them back.
 */
#pragma once
// A run of the game reduced to what localization needs: a temporary assets folder with small
// tables, a temporary data folder for the save file, a device language, and a world holding the
// save store and the localization manager.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/framework/SaveManager.h"
#include "common/services/LocalizationManager.h"
#include "common/services/LocalizedImage.h"
#include "common/services/LocalizedText.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Image.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LogCapture.h"
#include "platform/services/Resources.h"
#include "platform/services/TempFolder.h"

namespace lattix_test {

// Writes a picture of the given size as PNG (implemented in LocalizedImageTest.cpp).
void WritePng(const std::filesystem::path& path, int width, int height);

class LocalizationTest : public ::testing::Test {
  protected:
    LocalizationTest() {
        // Clears all three variables, so the language of the machine that runs the tests cannot
        // show through.
        for (const char* name : kLocaleVariables) {
            const char* value = getenv(name);
            // Copied into a string because the pointer from getenv may not survive the change
            // below. An empty optional means the variable was not set, which differs from set but
            // empty.
            savedLocale_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        // LC_ALL takes precedence over the other two, so it alone decides the device language.
        SetDeviceLocale("en_US.UTF-8");
        platform::Resources::SetRoot(assets.path());
        platform::DataFolder::Set(data.path());
    }
    ~LocalizationTest() override {
        // Goes first, while the roots still point at the temporary folders, because a world saves
        // as it is destroyed.
        world.reset();
        // Clears the static hook, so one set by a test does not reach the next.
        Quillon::Common::LocalizationManager::SetLanguageAvailable({});
        platform::Resources::SetRoot({});
        platform::DataFolder::Set({});
        for (size_t i = 0; i < savedLocale_.size(); ++i) {
            if (savedLocale_[i]) {
                setenv(kLocaleVariables[i], savedLocale_[i]->c_str(), 1);
            } else {
                unsetenv(kLocaleVariables[i]);
            }
        }
    }

    static void SetDeviceLocale(const std::string& locale) { setenv("LC_ALL", locale.c_str(), 1); }

    // Creates the folders in between and replaces an existing file. The stream is a temporary and
    // closes at the end of the statement, so the file is complete on return.
    void WriteAsset(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = assets / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // For the names en and de the file reads {"supported":["en","de"]}.
    void WriteLanguages(const std::vector<std::string>& names) {
        WriteAsset("Localizations/languages.json", nlohmann::json{{"supported", names}}.dump());
    }
    void WriteTable(const std::string& language, const nlohmann::json& dict) {
        WriteAsset("Localizations/" + language + ".json", nlohmann::json{{"dict", dict}}.dump());
    }
    // Written as it is, without parsing, so the text need not be valid JSON.
    void WriteSave(const std::string& text) {
        std::ofstream(data / "save.json", std::ios::binary) << text;
    }

    // A new run: the previous world goes (and saves), the store and the manager are created.
    Quillon::Common::LocalizationManager* StartRun() {
        world.reset();
        world = std::make_unique<platform::World>();
        // The driver is bound to one world, so each run needs a new one. Component pointers from
        // the run before, `manager` included, are no longer valid once the old world is gone.
        driver = std::make_unique<platform::HeadlessDriver>(*world);
        // The store is created ahead of the localization manager, so it is there when the manager
        // comes up.
        world->CreateGameObject("SaveManager")->AddComponent<Quillon::Common::SaveManager>();
        manager = world->CreateGameObject("LocalizationManager")
                      ->AddComponent<Quillon::Common::LocalizationManager>();
        return manager;
    }

    // A text element authored with `wording`, tagged for localization.
    Quillon::Common::LocalizedText* AddText(const std::string& wording,
                                            bool refreshOnStart = true) {
        // Needs a world, so StartRun has to come first; the same holds for AddImage.
        platform::GameObject* go = world->CreateUIObject("text_" + wording);
        // The wording is set before the tag is added, so the tag finds the authored text in place.
        go->AddComponent<platform::UI::Text>()->SetText(wording);
        auto* tag = go->AddComponent<Quillon::Common::LocalizedText>();
        // Set after the component is added, so it takes effect only because the tag starts later
        // than that.
        tag->refreshOnStart = refreshOnStart;
        return tag;
    }
    static const std::string& Shown(const Quillon::Common::LocalizedText* tag) {
        return tag->uiText()->text();
    }

    // An image element authored with a 2 x 2 picture named `spriteName`.
    Quillon::Common::LocalizedImage* AddImage(const std::string& spriteName) {
        platform::GameObject* go = world->CreateUIObject("image_" + spriteName);
        auto texture = std::make_shared<platform::Texture>(spriteName, platform::Image(2, 2));
        go->AddComponent<platform::UI::Image>()->SetSprite(platform::Sprite::Create(texture));
        return go->AddComponent<Quillon::Common::LocalizedImage>();
    }
    // The width tells pictures apart: the authored one is 2 wide, so any other number means a
    // localized picture has replaced it.
    static int ShownWidth(const Quillon::Common::LocalizedImage* tag) {
        return tag->image()->sprite()->texture()->width();
    }

    platform::testing::TempFolder assets;
    platform::testing::TempFolder data;
    platform::testing::LogCapture logs;
    // Null until the first StartRun.
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::HeadlessDriver> driver;
    Quillon::Common::LocalizationManager* manager = nullptr;

  private:
    static constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Entry i belongs to kLocaleVariables[i]; the destructor relies on this pairing.
    std::vector<std::optional<std::string>> savedLocale_;
};

}  // namespace lattix_test
