/*
 * Turns a held pointer into a look at the board: pressing scales the popup to 0 and shows the
 * lesson, and releasing undoes both.
 */
#include "game/menus/LookBackListener.h"

#include "platform/engine/GameObject.h"

void LookBackListener::OnPointerDown(platform::UI::PointerEventData& /*data*/) {
    SetPopupScale(0);
    _pressed = true;
    if (lesson) lesson->Show();
}

void LookBackListener::OnPointerUp(platform::UI::PointerEventData& /*data*/) {
    SetPopupScale(1);
    _pressed = false;
    if (lesson) lesson->Hide();
}

void LookBackListener::SetPopupScale(float scale) {
    if (gameOverPopup) gameOverPopup->transform().SetLocalScale({scale, scale, 1});
}
