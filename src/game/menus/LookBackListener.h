#pragma once
#include "common/framework/ComponentBase.h"
#include "common/framework/Popup.h"
#include "game/menus/LessonView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

// On the game-over popup's touch area: while a finger is held there the popup disappears, so the
// player can look at the final board under it, or, once the lesson has been found, at the
// placement where the game could have been saved (LessonView).
class LookBackListener : public Quillon::Common::ComponentBase,
                         public platform::UI::IPointerDownHandler,
                         public platform::UI::IPointerUpHandler {
  public:
    platform::Ref<Quillon::Common::Popup> gameOverPopup;
    platform::Ref<LessonView> lesson;

    bool pressed() const { return _pressed; }

    void OnPointerDown(platform::UI::PointerEventData& data) override;
    void OnPointerUp(platform::UI::PointerEventData& data) override;

  private:
    void SetPopupScale(float scale);

    bool _pressed = false;
};
