#pragma once
#include "common/framework/Popup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// "second_chance": a countdown during which the player may watch a rewarded video to have the
// middle of the board cleared; declining or letting the time run out ends the game.
class SecondChancePopup : public Quillon::Common::Popup {
  public:
    static constexpr const char* kLocation = "second_chance";

    platform::Ref<platform::UI::Text> durationText;
    platform::Ref<platform::GameObject> popupSecondChance;
    platform::Ref<platform::UI::Image> fillSecondChance;
    float duration = 0;
    float timeSecondChance = 5;
    bool isUpdate = false;

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    // The watch-ad button.
    void OnEventYes();
    // The decline button, and the end of the countdown: 0.2 s later the game over takes this
    // popup's place, so the board never shows undimmed in between.
    void OnEventNoTks();
    platform::Routine StartCountTime();

    void FixedUpdate() override;

  private:
    void OnRewarded();
    void SetFill(float amount);

    bool declined_ = false;  // the game is ending: it waits 0.2 s on screen for the game over
};
