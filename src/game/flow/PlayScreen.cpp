/*
 * Takes the game home before the screen itself hides.
 */
#include "game/flow/PlayScreen.h"

#include "game/flow/GameManager.h"

void PlayScreen::Hide(bool back, bool immediate) {
    if (GameManager* gm = GameManager::Instance()) gm->GoHome();
    Screen::Hide(back, immediate);
}
