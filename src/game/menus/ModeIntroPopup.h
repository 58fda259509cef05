#pragma once
#include <array>
#include <functional>
#include <optional>

#include "common/framework/Popup.h"
#include "game/flow/GameMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The one screen that says a mode's rule before its first game: the play buttons of the home
// screen and of the mode selection show it for the timed and the bomb mode once per mode (stored
// in the preferences), and its play button starts the game.
class ModeIntroPopup : public Quillon::Common::Popup {
  public:
    static constexpr const char* kId = "mode_intro";
    // Preference keys, by mode; 1 once the rule was shown.
    static constexpr std::array<const char*, 3> kShownKeys = {"", "mode_intro_timed",
                                                              "mode_intro_bomb"};

    // The rule of each mode, by mode; the classic mode has none (its tutorial shows it).
    std::array<platform::Ref<platform::GameObject>, 3> rules;

    // Whether the mode's rule is still to be shown.
    static bool IsDue(GameMode mode);
    // Shows the rule when it is due and runs `play` when its play button is pressed; false (and
    // nothing shown) when it is not due, so the caller plays at once.
    static bool OfferBeforePlay(GameMode mode, std::function<void()> play);

    void OnEventPlay() { Hide(false); }
    void Show(GameMode mode, std::function<void()> play);
};
