/*
 * Draws the settings from the state kept by the sound, localization and hint classes, and holds no
 * copy of it. Each switch handler changes the owner's state and then calls the matching Show
 * method, which reads it back. Opening the popup picks the button group and pauses a running game,
 * and hiding it lifts the pause. A language change arrives through an event, since the list that
 * makes it is a separate popup.
 */
#include "game/menus/SettingsPopup.h"

#include "common/framework/PopupManager.h"
#include "common/presentation/SoundManager.h"
#include "common/services/LocalizationManager.h"
#include "game/board/BestMoveHint.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/LanguagePopup.h"

using Quillon::Common::LocalizationManager;
using Quillon::Common::SoundManager;

namespace {
// Null when there is no sound manager; the switch handlers then do nothing.
SoundManager* Sound() {
    return SoundManager::Exists() ? SoundManager::Instance() : nullptr;
}
}  // namespace

void SettingsPopup::Start() {
    ShowSwitches();
    // The list switches the language while this popup stays open below it.
    if (LocalizationManager* localization = LocalizationManager::Instance())
        languageToken_ = localization->RefreshAllTexts.Subscribe([this] { ShowLanguage(); });
}

void SettingsPopup::OnDestroy() {
    // The subscribed callback captures this popup, so it must not outlive it.
    if (LocalizationManager::Exists())
        LocalizationManager::Instance()->RefreshAllTexts.Unsubscribe(languageToken_);
}

void SettingsPopup::ShowSwitches() {
    SoundManager* sound = Sound();
    // With no sound manager both switches are drawn as on.
    const bool musicOn = sound ? sound->IsMusicOn() : true;
    const bool effectsOn = sound ? sound->IsSoundEffectsOn() : true;
    if (musicIcon) musicIcon->SetSprite(musicOn ? music_on : music_off);
    if (soundIcon) soundIcon->SetSprite(effectsOn ? sound_on : sound_off);
}

void SettingsPopup::OnShowing(const std::optional<Quillon::Common::PopupData>& inData) {
    Popup::OnShowing(inData);
    // Read once per opening; the group choice and the pause below both depend on this one answer.
    const bool playing = PlayManager::Exists() && PlayManager::Instance()->IsPlayingGame();
    if (playingGameGroup) playingGameGroup->SetActive(playing);
    if (mainMenuGroup) mainMenuGroup->SetActive(!playing);
    ShowSwitches();
    if (playing) PlayManager::Instance()->SetPaused(true);
    ShowLanguage();
    ShowBestMove();
}

void SettingsPopup::OnEventBestMove() {
    BestMoveHint::SetEnabled(!BestMoveHint::Enabled());
    ShowBestMove();
}

void SettingsPopup::ShowBestMove() {
    const bool on = BestMoveHint::Enabled();
    if (bestMoveFace) bestMoveFace->SetSprite(on ? bestMoveOn : bestMoveOff);
    // The face is already updated by now, so a missing state text only skips the word.
    if (!bestMoveState) return;
    LocalizationManager* localization = LocalizationManager::Instance();
    // These are localization keys that also serve as the text when there is no localization
    // manager.
    const std::string key = on ? "On" : "Off";
    bestMoveState->SetText(localization ? localization->GetLocalizedText(key) : key);
}

void SettingsPopup::OnHiding() {
    Popup::OnHiding();
    // Ends the pause set in OnShowing(); without it the game would stay stopped after the popup
    // closes.
    if (PlayManager::Exists()) PlayManager::Instance()->SetPaused(false);
}

void SettingsPopup::OnEventMusic() {
    SoundManager* sound = Sound();
    if (!sound) return;
    const bool on = !sound->IsMusicOn();
    sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, on);
    // Reads the manager again, so the icon shows the state it really holds and not the one asked
    // for.
    ShowSwitches();
}

void SettingsPopup::OnEventSound() {
    SoundManager* sound = Sound();
    if (!sound) return;
    const bool on = !sound->IsSoundEffectsOn();
    sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, on);
    ShowSwitches();
}

void SettingsPopup::OnEventLanguage() {
    if (Quillon::Common::PopupManager* popups = Quillon::Common::PopupManager::Instance())
        popups->Show(LanguagePopup::kId);
}

void SettingsPopup::ShowLanguage() {
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return;
    if (languageText) languageText->SetText(localization->CurrentLanguageString());
    // The note depends on any language being left out, not on the one in use.
    if (fontNote) fontNote->SetActive(!localization->leftOutLanguages().empty());
}
