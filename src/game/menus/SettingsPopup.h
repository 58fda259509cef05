#pragma once
#include <optional>

#include "common/framework/Popup.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// The settings: music and sound switches, the language (a list opens), and buttons that depend on
// whether a game is on (the in-game group, with the "Show best move" hint) or not (the home group:
// privacy, terms, support, rating and the publisher's games).
class SettingsPopup : public Quillon::Common::Popup {
  public:
    platform::Ref<platform::UI::Image> musicIcon;
    platform::Ref<platform::UI::Image> soundIcon;
    platform::SpritePtr music_on;
    platform::SpritePtr music_off;
    platform::SpritePtr sound_on;
    platform::SpritePtr sound_off;
    platform::Ref<platform::UI::Text> languageText;
    platform::Ref<platform::GameObject> playingGameGroup;
    platform::Ref<platform::GameObject> mainMenuGroup;
    // The hint's switch: its face (on and off pictures) and its state word.
    platform::Ref<platform::UI::Image> bestMoveFace;
    platform::SpritePtr bestMoveOn;
    platform::SpritePtr bestMoveOff;
    platform::Ref<platform::UI::Text> bestMoveState;
    // Says that some language is left out for want of a font; shown only then.
    platform::Ref<platform::GameObject> fontNote;

    void OnEventMusic();
    void OnEventSound();
    // Opens the language list.
    void OnEventLanguage();
    // Turns the best-move hint on or off; the game it is used in counts as assisted.
    void OnEventBestMove();

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    // Open over a game, it pauses the game until it closes.
    void OnHiding() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The icons show the switches as they are.
    void ShowSwitches();
    void ShowLanguage();
    void ShowBestMove();

    platform::EventToken languageToken_ = 0;
};
