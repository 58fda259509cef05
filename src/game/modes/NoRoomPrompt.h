#pragma once
#include <array>

#include "common/framework/ComponentBase.h"
#include "game/rules/BoosterHelp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// When no dealt piece fits but a booster the player can have (in stock, or from a video that is
// ready) would make room, the game does not end yet: it says so, marks those boosters' buttons
// and waits. The end starts when the player declines, or when a later test finds that no booster
// can help any more.
class NoRoomPrompt : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::GameObject> panel;  // the message and the decline button
    // By booster index: a pulsing ring behind the button of a booster that would help.
    std::array<platform::Ref<platform::GameObject>, 4> helpMarks;

    bool IsOffering() const { return offering_; }
    // What each kind would do, as of the last offer.
    const rules::BoosterHelp& Help() const { return help_; }
    bool Helps(int boosterIndex) const;
    // The board is stuck: true when the prompt now offers help (and the end waits for the player).
    bool Offer(const rules::Game& game);
    void Withdraw();
    // The player ends the game.
    void Decline();

    void LateUpdate() override;

  private:
    void ShowMarks();

    bool offering_ = false;
    rules::BoosterHelp help_;
    std::array<bool, 4> helps_{};
};
