/*
 * Matches the face's sprite each late frame to whether the button is interactable.
 */
#include "game/scene/ui/DisabledFace.h"

void DisabledFace::LateUpdate() {
    if (!button || !face) return;
    const platform::SpritePtr& wanted = button->IsInteractable() ? usable : disabled;
    if (face->sprite() != wanted) face->SetSprite(wanted);
}
