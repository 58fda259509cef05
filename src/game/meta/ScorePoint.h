#pragma once
// One point of the score chart: its number label, a selection mark, and a tap that raises Clicked.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class ScorePoint : public Quillon::Common::ComponentBase,
                   public platform::UI::IPointerClickHandler {
  public:
    platform::Ref<platform::UI::Text> scoreText;
    platform::Ref<platform::UI::Image> selectedImage;
    int scoreValue = 0;
    platform::Event<> Clicked;

    void SetScore(int value);
    int GetScore() const { return scoreValue; }
    void SetSelected(bool on);
    void SetScoreVisible(bool on);

    void OnPointerClick(platform::UI::PointerEventData& data) override;
};
