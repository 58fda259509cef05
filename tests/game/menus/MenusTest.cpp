/*
 * Drives the menus of a launched game through scripted clicks, back keys and waits, then checks
 * popups, screens, labels and saved state. The tests reach the live objects through singletons and
 * element names, so a step that opens a popup has to come before the checks on it, and waits of
 * about 0.4 s let popups finish opening or closing. Several loops carry state from one case to the
 * next, which makes the order of their cases matter. A second fixture at the end adds a backdated
 * first start for entries that appear after some days.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/framework/ExitPrompt.h"
#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "common/presentation/SoundManager.h"
#include "common/services/LocalizationManager.h"
#include "game/flow/ScaleToScreen.h"
#include "game/menus/LanguageItem.h"
#include "game/menus/LanguagePopup.h"
#include "game/menus/LookBackListener.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/ModeIntroPopup.h"
#include "game/menus/ModeLabel.h"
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
#include "platform/services/Clock.h"
#include "platform/services/LogCapture.h"
#include "platform/services/Preferences.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"
#include "sdk/promotion/MoreGamesPopup.h"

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
    // Gives null when no element of that name is located. Some callers use the result at once and
    // so depend on the home screen being built.
    static GameObject* Find(const std::string& name) {
        auto where = UI::LocateElement(*World::Current(), name);
        return where ? where->object : nullptr;
    }
    static ScreenManager& Screens() { return *ScreenManager::Instance(); }
    // The popup is looked up by its id and used through its concrete type; a different class
    // registered under "settings" would make the cast null.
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
    // The order home, game, home also covers the change back, when the group shown for the game
    // has to be hidden again.
    for (const Case c : {Case{"home", false}, Case{"game", true}, Case{"home again", false}}) {
        if (c.playing) {
            ASSERT_EQ(Run("start classic"), 0) << lastScriptMessage_;
        } else if (Screens().CurrentScreenId() != "menu") {
            // The previous case ended inside the game with its popup closed, so the home button
            // can be pressed to get back to the menu.
            ASSERT_EQ(Run("click HudHomeButton\nwait 0.4"), 0);
        }
        ASSERT_EQ(Run("click " + std::string(c.playing ? "HudSettingsButton" : "SettingsButton") +
                      "\nwait 0.4"),
                  0)
            << lastScriptMessage_;
        SettingsPopup& popup = Settings();
        EXPECT_TRUE(popup.IsShowing()) << c.where;
        // The two groups exclude each other: the checks expect exactly one of them active in each
        // place.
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
    // Member pointers let the same steps run for both switches: the manager's state getter, the
    // popup's icon and the two sprites the icon changes between.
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
        // Both switches must start on, otherwise the first tap would turn the sound on and the
        // checks below would be reversed.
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
    // The pair with both on is left to the test above, where both switches start on. Here at least
    // one switch is off at launch, so an icon that merely showed its default would fail.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " +
                     (c.effects ? "on" : "off"));
        // Ends the previous session before its save file is replaced and a new launch reads it. On
        // the first pass there is no session and this does nothing.
        session_.reset();
        withSound_ = true;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the launch reads it.
        std::ofstream(temp_.path() / "save.json") << nlohmann::json{
            {"sound_manager",
             {{"is_music_on", c.music},
              {"is_sound_effects_on", c.effects}}}}.dump();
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
        // The music state was inverted outside the popup, so the expected icon is the opposite of
        // the one checked above.
        EXPECT_EQ(shown(popup.musicIcon), (c.music ? popup.music_off : popup.music_on)->name());
    }
}

TEST_F(MenusTest, LanguageListSwitchesNamesTheNewLanguageAndRetranslates) {
    LaunchHome();
    LocalizationManager& localization = *LocalizationManager::Instance();
    // Pins the language first, so the texts below do not depend on the language of the machine
    // running the test.
    localization.SetLanguage(SystemLanguage::English);
    localization.RefreshAll();
    ASSERT_EQ(Run("click SettingsButton\nwait 0.4"), 0);
    SettingsPopup& popup = Settings();
    EXPECT_EQ(popup.languageText->text(), "English");
    ASSERT_TRUE(Press("LanguageButton")) << lastScriptMessage_;
    Seconds(0.4);
    // A list of every supported language, each in its own words, the one in use ticked.
    auto& list = *dynamic_cast<LanguagePopup*>(PopupManager::Instance()->GetPopupById("language"));
    ASSERT_TRUE(list.IsShowing());
    ASSERT_EQ(list.items().size(), localization.supportedLanguages().size());
    EXPECT_EQ(list.items()[0]->ownNameText->text(), "English");
    EXPECT_TRUE(list.items()[0]->tick->activeSelf());
    // The name stays in its own language while the interface is in English: "Deutsch", not
    // "German".
    EXPECT_EQ(Find("LanguageGerman")->GetComponent<LanguageItem>()->ownNameText->text(), "Deutsch");
    EXPECT_EQ(localization.currentLanguage(), SystemLanguage::English) << "nothing chosen yet";
    // Choosing an entry does three things checked below: it closes the list but not the settings
    // under it, sets the language, and redraws texts both in the popup and on the home screen
    // behind it.
    ASSERT_TRUE(Press("LanguageFrench")) << lastScriptMessage_;
    Seconds(0.4);
    EXPECT_FALSE(list.IsShowing()) << "a choice closes the list";
    EXPECT_TRUE(popup.IsShowing()) << "back on the settings";
    EXPECT_EQ(localization.currentLanguage(), SystemLanguage::French);
    EXPECT_EQ(popup.languageText->text(), "Fran\u00e7ais");
    EXPECT_EQ(Find("MusicButtonLabel")->GetComponent<UI::Text>()->text(), "Musique");
    EXPECT_EQ(Find("ModeButton")->GetComponentInChildren<UI::Text>()->text(), "Mode classique");
}

TEST_F(MenusTest, OnlyUsableButtonsClick) {
    withSound_ = true;
    LaunchHome();
    SoundManager& sound = *SoundManager::Instance();
    // Presses an element and counts the "button" sounds playing while the pointer is still down,
    // since the click starts on the press and not on the release. The release is sent afterwards
    // so that no press is left over for the next case.
    auto clicksAfterPress = [&](const std::string& name) {
        auto where = UI::LocateElement(*World::Current(), name);
        EXPECT_TRUE(where.has_value()) << name;
        // -1 matches neither 0 nor 1, so an element that was not found cannot pass as a silent
        // button.
        if (!where) return -1;
        Input::QueuePointerDown(where->screenCenter);
        Frames(1);
        int clicks = 0;
        for (const auto& playing : sound.playingAudioSources()) {
            // A playing source refers to its sound by index into soundInfos, so the id has to be
            // looked up there.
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
        // The usable press opens the mode selection, which would lie over the button in the next
        // case; the wait lets it close and the sound die away.
        PopupManager::Instance()->Hide("select_mode");
        Seconds(0.4);
    }
}

TEST_F(MenusTest, ChosenModeShowsItsBestAndALaunchStartsOnClassic) {
    LaunchHome();
    Game().SetGameMode(GameMode::BOMB);
    // Change acts on the mode in use, so 321 becomes the bomb best. Going back to classic must
    // show 0 again before the selection is tried.
    Change([](rules::GameState& s) { s.best = 321; });
    Game().SetGameMode(GameMode::CLASSIC);
    ASSERT_EQ(HomeBest(), "0");

    // The toggle picks the mode and the close button leaves the popup; the home screen has to
    // follow without a game being started.
    ASSERT_EQ(Run("click ModeButton\nwait 0.4\nclick BombModeToggle\nclick CloseButton\nwait 0.4"),
              0)
        << lastScriptMessage_;
    EXPECT_EQ(Game().GetGameMode(), GameMode::BOMB);
    EXPECT_EQ(HomeBest(), "321");
    EXPECT_EQ(PopupManager::Instance()->ActivePopupCount(), 0);

    // The chosen mode is not carried over a restart but the records are, so the home screen shows
    // classic's 0 while bomb still has 321.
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
    // Daily is a flag beside the mode and not a mode value: the mode still reads classic, so code
    // that needs to tell the two apart has to ask IsDaily.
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
    // Picking classic has to clear the daily flag, as the mode value alone is the same for both.
    ASSERT_EQ(Run("click ClassicModeToggle\nclick CloseButton\nwait 0.4"), 0);
    EXPECT_FALSE(Game().IsDaily());
}

TEST_F(MenusTest, TimedAndBombModesSayTheirRuleOnceBeforeTheirFirstGame) {
    LaunchHome();
    auto& intro =
        *dynamic_cast<ModeIntroPopup*>(PopupManager::Instance()->GetPopupById("mode_intro"));
    struct Case {
        const char* name;
        GameMode mode;
        const char* play;  // the play button pressed
        bool intro;
    };
    // The cases run in one session and build on each other: "timed again" expects no rule because
    // the case before it has shown it. Bomb is entered through the selection's play button, so
    // that way in is covered too.
    for (const Case c : {Case{"classic", GameMode::CLASSIC, "click PlayButton", false},
                         Case{"timed", GameMode::TIMED, "click PlayButton", true},
                         Case{"timed again", GameMode::TIMED, "click PlayButton", false},
                         Case{"bomb from the selection", GameMode::BOMB,
                              "click ModeButton\nwait 0.4\nclick ModePlayButton", true},
                         Case{"bomb again", GameMode::BOMB, "click PlayButton", false}}) {
        if (Screens().CurrentScreenId() != "menu") {
            ASSERT_EQ(Run("click HudHomeButton\nwait 0.4"), 0) << c.name;
        }
        Game().SetGameMode(c.mode);
        ASSERT_EQ(Run(std::string(c.play) + "\nwait 0.4"), 0)
            << c.name << ": " << lastScriptMessage_;
        EXPECT_EQ(intro.IsShowing(), c.intro) << c.name;
        if (c.intro) {
            EXPECT_FALSE(Play().IsPlayingGame()) << c.name << ": the game waits for the rule";
            for (size_t i = 0; i < intro.rules.size(); ++i) {
                // Rules are indexed by mode and an entry may be empty; classic, for one, is
                // started here without a rule. Of the entries that exist, just the one for the
                // chosen mode may be visible.
                if (!intro.rules[i]) continue;
                EXPECT_EQ(intro.rules[i]->activeSelf(), i == static_cast<size_t>(c.mode)) << c.name;
            }
            // The first press of play merely opened the rule; this button is what starts the game.
            ASSERT_EQ(Run("click ModeIntroPlayButton\nwait 0.4"), 0) << lastScriptMessage_;
            EXPECT_FALSE(intro.IsShowing()) << c.name;
        }
        EXPECT_TRUE(Play().IsPlayingGame()) << c.name;
        EXPECT_EQ(Game().GetGameMode(), c.mode) << c.name;
    }
}

TEST_F(MenusTest, TheModeButtonNamesTheChosenModeAndItsRuleInTheCurrentLanguage) {
    LaunchHome();
    auto& label = *Find("ModeButton")->GetComponent<ModeLabel>();
    auto& localization = *LocalizationManager::Instance();
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        localization.SwitchToLanguage(language);
        // Classic comes last here and French last in the outer loop, so the check after the loops
        // reads the French classic description.
        for (const GameMode mode : {GameMode::TIMED, GameMode::BOMB, GameMode::CLASSIC}) {
            Game().SetGameMode(mode);
            Frames(1);
            const auto i = static_cast<size_t>(mode);
            EXPECT_EQ(label.nameText->text(),
                      localization.GetLocalizedText(ModeLabel::kNameKeys[i]));
            EXPECT_EQ(label.descriptionText->text(),
                      localization.GetLocalizedText(ModeLabel::kDescriptionKeys[i]));
            EXPECT_EQ(label.icon->sprite(), label.icons[i]);
        }
    }
    // If lookups simply handed back their keys, label and expectation would still agree in the
    // loop; this comparison catches that.
    EXPECT_NE(label.descriptionText->text(), ModeLabel::kDescriptionKeys[0]) << "translated";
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
        // A new capture in each pass, opened after the game has started, so the count covers this
        // one way of leaving.
        LogCapture log;
        if (way.script.empty()) {
            Screens().Show("menu");
        } else {
            ASSERT_EQ(Run(way.script + "\nwait 0.4"), 0) << way.name << ": " << lastScriptMessage_;
        }
        // Exactly one: leaving through a button also switches the screen, and the two together
        // must not run the go-home step twice.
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
    // One press must raise the play event a single time, even though it changes both the screen
    // and the board.
    EXPECT_EQ(log.Count(LogLevel::Info, {"OnEventPlay"}), 1);
    EXPECT_EQ(Screens().CurrentScreenId(), "play");
    EXPECT_TRUE(Play().IsPlayingGame());
    EXPECT_TRUE(Menu().boardPlaying.front()->activeSelf());
    EXPECT_EQ(Game().currentScoreText->text(), "0");
}

TEST_F(MenusTest, BackKeyLeavesTheGameThenAsksToExit) {
    LaunchHome();
    // With no handler set, asking to exit shows up as a logged warning, which the test can count
    // in place of a dialog.
    ExitPrompt::SetHandler({});  // no SDK manager
    ASSERT_EQ(Run("start classic"), 0);
    // One screen lies under the game. The first back key uses it up and must not ask to exit; the
    // second finds the stack empty, so it asks and the menu stays.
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
    // Setting the size changes nothing by itself; the component notices the new resolution when a
    // frame runs.
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 1) << "not before the next frame";
    Frames(1);
    EXPECT_FLOAT_EQ(element->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(element->transform().localScale().y, 2);
    EXPECT_EQ(scale->lastResolution.x, 300);

    // Puts the scale back by hand without a resize. If the component rescaled on every frame it
    // would return to 2; staying at 1 shows that it compares against lastResolution.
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
    // The popup is hidden by a scale of 0. The look-back area is its child and still has to
    // receive the release that brings the popup back.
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
    // An open-days value of 2 is still too early and 3 is enough. No value counts as not yet, and
    // coming after 3 it also shows that a visible button is hidden again.
    for (const Case c : {Case{2, 0}, Case{3, 1}, Case{std::nullopt, 0}}) {
        // The case is captured by value, because the source is static and outlives this pass of
        // the loop.
        MoreGamesButton::SetOpenDaysSource([c] { return c.days; });
        // The button looks at the day count from time to time and not at once, so slightly more
        // than 3 s is allowed for it.
        Seconds(3.1);
        EXPECT_FLOAT_EQ(button->transform().localScale().x, c.scale) << (c.days ? *c.days : -1);
    }
    // Removes the static source, so later tests do not inherit the day count of the last case.
    MoreGamesButton::SetOpenDaysSource({});
}

}  // namespace
}  // namespace lattix::testing

namespace lattix::testing {
namespace {

// Builds on the menu fixture's helpers and reads open popups and publisher dialogs from the state
// dump, so that whole lists are compared and an unexpected extra popup fails too.
class SettingsEntriesTest : public MenusTest {
  protected:
    // The first start as many days ago, so that the day rules have passed.
    void OpenedDaysAgo(int days) {
        Preferences& prefs = Preferences::Instance();
        // Has to run before the launch: it opens the preferences file itself, writes the first
        // start, then flushes and closes it so that the launch finds the value on disk.
        if (prefs.IsOpen()) prefs.Close();
        prefs.Open(temp_.path() / "prefs.sqlite");
        // For 4 days this is 345600 + 60 s ago; the extra minute puts the start clearly past the
        // whole-day boundary.
        prefs.SetInt("qsdk_first_open_time", Clock::NowLocal() - days * 86400 - 60);
        prefs.Flush();
        prefs.Close();
    }
    std::vector<std::string> SdkDialogs() {
        return Dump()["sdkDialogs"].get<std::vector<std::string>>();
    }
    std::vector<std::string> OpenPopups() {
        return Dump()["popups"].get<std::vector<std::string>>();
    }
};

TEST_F(SettingsEntriesTest, ReplayInTheGameAsksBeforeTheGameIsLost) {
    LaunchHome();
    ASSERT_EQ(Run("start classic"), 0) << lastScriptMessage_;
    // Gives the game something to lose, since a score of 0 would look the same before and after a
    // replay.
    AddPoints(30);
    ASSERT_EQ(Run("click HudSettingsButton\nwait 0.4\nclick ReplayButton\nwait 0.4"), 0)
        << lastScriptMessage_;
    // The question lies on top of the settings, so both answers for no, the button and the back
    // key, return to the settings with the score untouched.
    EXPECT_EQ(OpenPopups(), (std::vector<std::string>{"settings", "confirm"}));
    EXPECT_EQ(Rules().score, 30) << "nothing lost yet";

    ASSERT_EQ(Run("click ConfirmNoButton\nwait 0.4"), 0) << lastScriptMessage_;
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"settings"});
    EXPECT_EQ(Rules().score, 30);
    ASSERT_EQ(Run("click ReplayButton\nwait 0.4\nback\nwait 0.4"), 0) << lastScriptMessage_;
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"settings"}) << "the back key says no";
    EXPECT_EQ(Rules().score, 30);

    ASSERT_EQ(Run("click ReplayButton\nwait 0.4\nclick ConfirmYesButton\nwait 0.4"), 0)
        << lastScriptMessage_;
    // Yes closes both popups, not just the question, and the new game is already running.
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(Rules().score, 0) << "a new game";
    EXPECT_TRUE(Play().IsPlayingGame());
}

TEST_F(SettingsEntriesTest, TheHomeEntriesOpenThePublisherDialogs) {
    SkipTutorial();
    // Without the earlier start the games entries would still be hidden and the clicks on them
    // would fail.
    OpenedDaysAgo(4);
    Launch();
    Frames(2);
    struct Case {
        const char* button;
        const char* dialog;
    };
    for (const Case c :
         {Case{"PrivacyButton", "consent"}, Case{"SupportButton", "support"},
          Case{"RateUsButton", "rate"}, Case{"SettingsMoreGamesButton", "more_games"},
          Case{"FeaturedGameButton", "promotion"}}) {
        // The settings are opened anew in each pass, because the steps at the end of the loop
        // leave the home screen with no popup.
        ASSERT_EQ(Run("click SettingsButton\nwait 0.4"), 0) << lastScriptMessage_;
        Seconds(3);  // the day rule shows the publisher's games within 3 s
        ASSERT_EQ(Run(std::string("click ") + c.button + "\nwait 0.4"), 0)
            << c.button << ": " << lastScriptMessage_;
        EXPECT_EQ(SdkDialogs(), std::vector<std::string>{c.dialog}) << c.button;
        ASSERT_EQ(Run("back\nwait 0.4"), 0);
        EXPECT_TRUE(SdkDialogs().empty()) << c.button;
        // Closing the dialog may or may not leave the settings open. A back key is sent only if
        // something is left, since on the bare home screen it would ask to exit.
        if (!OpenPopups().empty()) {
            ASSERT_EQ(Run("back\nwait 0.4"), 0);
        }
    }
}

TEST_F(SettingsEntriesTest, OfflineTheGamesEntriesSayTheyNeedAConnection) {
    SkipTutorial();
    OpenedDaysAgo(4);
    Launch();
    Frames(2);
    auto& canvas = *Quillon::Sdk::SdkManager::Instance()->sdkCanvas;
    // The 3.2 s cover the check that makes the games entries visible; the popup itself must open
    // even though its content cannot be loaded.
    ASSERT_EQ(Run("click SettingsButton\nwait 3.2\nclick SettingsMoreGamesButton\nwait 0.5"), 0)
        << lastScriptMessage_;
    EXPECT_TRUE(canvas.moreGamesPopup->IsShowing());
    // The refused request comes back from the transfer thread, in real time.
    EXPECT_TRUE(RunUntil([&] {
        return canvas.moreGamesPopup->status.state() == Quillon::Sdk::LoadStatusView::State::Failed;
    }));
    // Active in the hierarchy means that its parents are active too, so the message is shown and
    // not merely switched on inside a hidden group.
    EXPECT_TRUE(canvas.moreGamesPopup->status.failed->activeInHierarchy());
}

TEST_F(SettingsEntriesTest, TheGamesEntriesWaitForTheThirdDay) {
    SkipTutorial();
    Launch();
    Frames(2);
    // The first start is now, as no earlier one was written. Waiting past the 3 s check shows that
    // the entries stay hidden after the rule has run, not just before it.
    ASSERT_EQ(Run("click SettingsButton\nwait 3.2"), 0) << lastScriptMessage_;
    for (const char* name : {"SettingsMoreGamesButton", "FeaturedGameButton"}) {
        // Hidden entries are still found by name, since they are scaled to 0 and not removed. The
        // privacy entry below does not depend on the day count.
        EXPECT_EQ(Find(name)->transform().localScale().x, 0.f) << name;
    }
    EXPECT_EQ(Find("PrivacyButton")->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace lattix::testing
