#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/framework/ExitPrompt.h"
#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "common/presentation/SoundManager.h"
#include "common/services/LocalizationManager.h"
#include "game/flow/ScaleToScreen.h"
#include "game/menus/LookBackListener.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MoreGamesButton.h"
#include "game/menus/SelectModePopup.h"
#include "game/menus/SettingsPopup.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/ElementLocator.h"
#include "platform/services/LogCapture.h"

using namespace platform;
using namespace Quillon::Common;
using platform::testing::LogCapture;

namespace lattix::testing {
namespace {

class MenusTest : public GameFixture {
  protected:
    void LaunchHome() {
        SkipTutorial();
        Launch();
        Frames(2);
    }
    static GameObject* Find(const std::string& name) {
        auto where = UI::LocateElement(*World::Current(), name);
        return where ? where->object : nullptr;
    }
    static ScreenManager& Screens() { return *ScreenManager::Instance(); }
    static SettingsPopup& Settings() {
        return *dynamic_cast<SettingsPopup*>(PopupManager::Instance()->GetPopupById("settings"));
    }
    static MenuScreen& Menu() {
        return *dynamic_cast<MenuScreen*>(Screens().GetScreenById("menu"));
    }
    std::string HomeBest() { return Menu().bestScoreText->text(); }
    // Presses and releases the pointer on an element; true when the element was found.
    bool Press(const std::string& name) { return Run("click " + name) == 0; }
};

TEST_F(MenusTest, SettingsShowTheGroupOfWhereThePlayerIs) {
    LaunchHome();
    struct Case {
        const char* where;
        bool playing;
    };
    for (const Case c : {Case{"home", false}, Case{"game", true}, Case{"home again", false}}) {
        if (c.playing) {
            ASSERT_EQ(Run("start classic"), 0) << lastScriptMessage_;
        } else if (Screens().CurrentScreenId() != "menu") {
            ASSERT_EQ(Run("click HudHomeButton\nwait 0.4"), 0);
        }
        ASSERT_EQ(Run("click " + std::string(c.playing ? "HudSettingsButton" : "SettingsButton") +
                      "\nwait 0.4"),
                  0)
            << lastScriptMessage_;
        SettingsPopup& popup = Settings();
        EXPECT_TRUE(popup.IsShowing()) << c.where;
        EXPECT_EQ(popup.playingGameGroup->activeSelf(), c.playing) << c.where;
        EXPECT_EQ(popup.mainMenuGroup->activeSelf(), !c.playing) << c.where;
        ASSERT_EQ(Run("back\nwait 0.4"), 0);
        EXPECT_FALSE(popup.IsShowing()) << "the back key closes it, " << c.where;
    }
}

TEST_F(MenusTest, SoundSwitchesReturnAfterTwoTaps) {
    withSound_ = true;
    LaunchHome();
    ASSERT_EQ(Run("click SettingsButton\nwait 0.4"), 0);
    SettingsPopup& popup = Settings();
    SoundManager& sound = *SoundManager::Instance();
    struct Switch {
        const char* button;
        bool (SoundManager::*state)() const;
        Ref<UI::Image> SettingsPopup::*icon;
        SpritePtr SettingsPopup::*on;
        SpritePtr SettingsPopup::*off;
    };
    for (const Switch s :
         {Switch{"SoundEffectsButton", &SoundManager::IsSoundEffectsOn, &SettingsPopup::soundIcon,
                 &SettingsPopup::sound_on, &SettingsPopup::sound_off},
          Switch{"MusicButton", &SoundManager::IsMusicOn, &SettingsPopup::musicIcon,
                 &SettingsPopup::music_on, &SettingsPopup::music_off}}) {
        ASSERT_TRUE((sound.*s.state)()) << s.button;
        EXPECT_EQ((popup.*s.icon)->sprite(), popup.*s.on) << s.button;
        ASSERT_TRUE(Press(s.button)) << lastScriptMessage_;
        EXPECT_FALSE((sound.*s.state)()) << s.button;
        EXPECT_EQ((popup.*s.icon)->sprite(), popup.*s.off) << s.button;
        ASSERT_TRUE(Press(s.button));
        EXPECT_TRUE((sound.*s.state)()) << s.button;
        EXPECT_EQ((popup.*s.icon)->sprite(), popup.*s.on) << s.button;
    }
}

TEST_F(MenusTest, TheSwitchIconsShowTheSavedStateAndAChangeMadeElsewhere) {
    struct Case {
        bool music;
        bool effects;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " +
                     (c.effects ? "on" : "off"));
        session_.reset();
        withSound_ = true;
        std::ofstream(temp_.path() / "save.json")
            << nlohmann::json{{"sound_manager",
                               {{"is_music_on", c.music}, {"is_sound_effects_on", c.effects}}}}
                   .dump();
        LaunchHome();
        ASSERT_EQ(Run("click SettingsButton\nwait 0.4"), 0) << lastScriptMessage_;
        SettingsPopup& popup = Settings();
        auto shown = [](const Ref<UI::Image>& icon) { return icon->sprite()->name(); };
        EXPECT_EQ(shown(popup.musicIcon), (c.music ? popup.music_on : popup.music_off)->name());
        EXPECT_EQ(shown(popup.soundIcon), (c.effects ? popup.sound_on : popup.sound_off)->name());

        // Switched from outside the popup: the next opening shows it.
        ASSERT_EQ(Run("back\nwait 0.4"), 0);
        SoundManager::Instance()->SetSoundTypeOnOff(SoundManager::SoundType::Music, !c.music);
        ASSERT_EQ(Run("click SettingsButton\nwait 0.4"), 0) << lastScriptMessage_;
        EXPECT_EQ(shown(popup.musicIcon), (c.music ? popup.music_off : popup.music_on)->name());
    }
}

TEST_F(MenusTest, LanguageSwitchNamesTheNewLanguageAndRetranslates) {
    LaunchHome();
    LocalizationManager& localization = *LocalizationManager::Instance();
    localization.SetLanguage(SystemLanguage::English);
    localization.RefreshAll();
    ASSERT_EQ(Run("click SettingsButton\nwait 0.4"), 0);
    SettingsPopup& popup = Settings();
    EXPECT_EQ(popup.languageText->text(), "English");
    ASSERT_TRUE(Press("LanguageButton")) << lastScriptMessage_;
    EXPECT_EQ(localization.currentLanguage(), SystemLanguage::French);
    EXPECT_EQ(popup.languageText->text(), "Fran\u00e7ais");
    EXPECT_EQ(Find("MusicButtonLabel")->GetComponent<UI::Text>()->text(), "Musique");
    EXPECT_EQ(Find("ModeButton")->GetComponentInChildren<UI::Text>()->text(), "Mode classique");
}

TEST_F(MenusTest, OnlyUsableButtonsClick) {
    withSound_ = true;
    LaunchHome();
    SoundManager& sound = *SoundManager::Instance();
    auto clicksAfterPress = [&](const std::string& name) {
        auto where = UI::LocateElement(*World::Current(), name);
        EXPECT_TRUE(where.has_value()) << name;
        if (!where) return -1;
        Input::QueuePointerDown(where->screenCenter);
        Frames(1);
        int clicks = 0;
        for (const auto& playing : sound.playingAudioSources()) {
            clicks += sound.soundInfos[playing.soundInfo].id == "button" ? 1 : 0;
        }
        Input::QueuePointerUp(where->screenCenter);
        Frames(1);
        return clicks;
    };
    UI::Button* button = Find("ModeButton")->GetComponent<UI::Button>();
    struct Case {
        const char* state;
        bool interactable;
        bool enabled;
        int clicks;
    };
    for (const Case c : {Case{"usable", true, true, 1}, Case{"not interactable", false, true, 0},
                         Case{"disabled", true, false, 0}}) {
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        EXPECT_EQ(clicksAfterPress("ModeButton"), c.clicks) << c.state;
        PopupManager::Instance()->Hide("select_mode");
        Seconds(0.4);
    }
}

TEST_F(MenusTest, ChosenModeShowsItsBestAndALaunchStartsOnClassic) {
    LaunchHome();
    Game().SetGameMode(GameMode::BOMB);
    Change([](rules::GameState& s) { s.best = 321; });
    Game().SetGameMode(GameMode::CLASSIC);
    ASSERT_EQ(HomeBest(), "0");

    ASSERT_EQ(Run("click ModeButton\nwait 0.4\nclick BombModeToggle\nclick CloseButton\nwait 0.4"),
              0)
        << lastScriptMessage_;
    EXPECT_EQ(Game().GetGameMode(), GameMode::BOMB);
    EXPECT_EQ(HomeBest(), "321");
    EXPECT_EQ(PopupManager::Instance()->ActivePopupCount(), 0);

    Restart();
    Frames(2);
    EXPECT_EQ(Game().GetGameMode(), GameMode::CLASSIC);
    EXPECT_EQ(HomeBest(), "0");
    EXPECT_EQ(Game().GetBestScore(GameMode::BOMB), 321) << "the bomb record itself is kept";
    // The selection opens on the mode in use.
    ASSERT_EQ(Run("click ModeButton\nwait 0.4"), 0);
    auto& select =
        *dynamic_cast<SelectModePopup*>(PopupManager::Instance()->GetPopupById("select_mode"));
    EXPECT_TRUE(select.classicModeToggle->isOn());
    EXPECT_FALSE(select.bombModeToggle->isOn());
}

TEST_F(MenusTest, TheDailyChallengeIsTheFourthChoiceAndTheHomeScreenNamesIt) {
    LaunchHome();
    ASSERT_EQ(Run("click ModeButton\nwait 0.4\nclick DailyToggle\nclick CloseButton\nwait 0.4"), 0)
        << lastScriptMessage_;
    EXPECT_TRUE(Game().IsDaily());
    EXPECT_EQ(Game().GetGameMode(), GameMode::CLASSIC) << "the daily game is a classic game";
    GameObject* mode = Find("ModeButton");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetComponentInChildren<UI::Text>()->text(),
              LocalizationManager::Instance()->GetLocalizedText("Daily Challenge"));
    ASSERT_EQ(Run("click ModeButton\nwait 0.4"), 0);
    auto& select =
        *dynamic_cast<SelectModePopup*>(PopupManager::Instance()->GetPopupById("select_mode"));
    EXPECT_TRUE(select.dailyToggle->isOn()) << "the selection opens on it";
    ASSERT_EQ(Run("click ClassicModeToggle\nclick CloseButton\nwait 0.4"), 0);
    EXPECT_FALSE(Game().IsDaily());
}

TEST_F(MenusTest, LeavingThePlayScreenAlwaysGoesHome) {
    LaunchHome();
    struct Way {
        const char* name;
        std::string script;
    };
    for (const Way& way :
         {Way{"back key", "back"}, Way{"home button", "click HudHomeButton"},
          Way{"settings home", "click HudSettingsButton\nwait 0.4\nclick HomeButton"},
          Way{"screen switch", ""}}) {
        ASSERT_EQ(Run("start classic"), 0) << lastScriptMessage_;
        ASSERT_EQ(Screens().CurrentScreenId(), "play");
        ASSERT_TRUE(Play().IsPlayingGame());
        LogCapture log;
        if (way.script.empty()) {
            Screens().Show("menu");
        } else {
            ASSERT_EQ(Run(way.script + "\nwait 0.4"), 0) << way.name << ": " << lastScriptMessage_;
        }
        EXPECT_EQ(log.Count(LogLevel::Info, {"Go Home"}), 1) << way.name;
        EXPECT_EQ(Screens().CurrentScreenId(), "menu") << way.name;
        EXPECT_FALSE(Play().IsPlayingGame()) << way.name;
        EXPECT_FALSE(Menu().boardPlaying.front()->activeSelf())
            << way.name << ": the board hides at home";
    }
}

TEST_F(MenusTest, PlayShowsTheBoardAndThePlayScreen) {
    LaunchHome();
    LogCapture log;
    ASSERT_EQ(Run("click PlayButton\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(log.Count(LogLevel::Info, {"OnEventPlay"}), 1);
    EXPECT_EQ(Screens().CurrentScreenId(), "play");
    EXPECT_TRUE(Play().IsPlayingGame());
    EXPECT_TRUE(Menu().boardPlaying.front()->activeSelf());
    EXPECT_EQ(Game().currentScoreText->text(), "0");
}

TEST_F(MenusTest, BackKeyLeavesTheGameThenAsksToExit) {
    LaunchHome();
    ExitPrompt::SetHandler({});  // no SDK manager
    ASSERT_EQ(Run("start classic"), 0);
    ASSERT_EQ(Screens().BackStack().size(), 1u);
    LogCapture log;
    ASSERT_EQ(Run("back\nwait 0.4"), 0);
    EXPECT_EQ(Screens().CurrentScreenId(), "menu");
    EXPECT_TRUE(Screens().BackStack().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, {"SdkManager is not available: no exit prompt"}), 0);

    ASSERT_EQ(Run("back\nwait 0.4"), 0);
    EXPECT_EQ(Screens().CurrentScreenId(), "menu");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"SdkManager is not available: no exit prompt"}), 1);
}

TEST_F(MenusTest, ResizeRescalesAScaledElementOnceOnTheNextFrame) {
    LaunchHome();
    GameObject* canvasObject = World::Current()->CreateUIObject("ScaledCanvas");
    canvasObject->AddComponent<UI::Canvas>();
    auto* scaler = canvasObject->AddComponent<UI::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    GameObject* element = World::Current()->CreateUIObject("Scaled", &canvasObject->transform());
    element->transform().SetSizeDelta({400, 960});
    auto* scale = element->AddComponent<ScaleToScreen>();
    scale->scaler = scaler;
    Frames(2);
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 1) << "no resize yet";

    platform::Screen::SetSize(300, 480);
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 1) << "not before the next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(element->transform().localScale().y, 2);
    EXPECT_EQ(scale->lastResolution.x, 300);

    element->transform().SetLocalScale({1, 1, 1});
    Frames(3);
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 1) << "once per change";
    platform::Screen::SetSize(270, 480);
    Frames(1);
}

TEST_F(MenusTest, HoldingTheLookBackAreaHidesThePopupUntilReleased) {
    LaunchHome();
    Popup* popup = PopupManager::Instance()->GetPopupById("settings");
    PopupManager::Instance()->Show("settings");
    Seconds(0.4);
    GameObject* area = World::Current()->CreateUIObject("LookBackArea", &popup->transform());
    area->transform().StretchToParent();
    area->AddComponent<UI::Image>()->SetColor({0, 0, 0, 0});
    auto* listener = area->AddComponent<LookBackListener>();
    area->transform().SetSiblingIndex(1);  // over the backdrop, under the card
    listener->gameOverPopup = popup;
    const Vector2 corner{4, 4};  // clear of the card
    Input::QueuePointerDown(corner);
    Frames(2);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0);
    EXPECT_TRUE(listener->pressed());
    Input::QueuePointerUp(corner);
    Frames(1);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
    EXPECT_FALSE(listener->pressed());
}

TEST_F(MenusTest, MoreGamesShowsOnlyAfterTwoWholeDaysOfUse) {
    LaunchHome();
    GameObject* button = Find("MoreGamesButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 0) << "no SDK manager";
    struct Case {
        std::optional<int> days;
        float scale;
    };
    for (const Case c : {Case{2, 0}, Case{3, 1}, Case{std::nullopt, 0}}) {
        MoreGamesButton::SetOpenDaysSource([c] { return c.days; });
        Seconds(3.1);
        EXPECT_FLOAT_EQ(button->transform().localScale().x, c.scale) << (c.days ? *c.days : -1);
    }
    MoreGamesButton::SetOpenDaysSource({});
}

}  // namespace
}  // namespace lattix::testing
