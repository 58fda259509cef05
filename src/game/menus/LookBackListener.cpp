#include "game/menus/LookBackListener.h"

#include "platform/engine/GameObject.h"

void LookBackListener::OnPointerDown(platform::UI::PointerEventData& /*data*/) {
    SetPopupScale(0);
    _pressed = true;
}

void LookBackListener::OnPointerUp(platform::UI::PointerEventData& /*data*/) {
    SetPopupScale(1);
    _pressed = false;
}

void LookBackListener::SetPopupScale(float scale) {
    if (gameOverPopup) gameOverPopup->transform().SetLocalScale({scale, scale, 1});
}
