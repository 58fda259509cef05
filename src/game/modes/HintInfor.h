#pragma once
#include "game/modes/BoosterType.h"
#include "platform/engine/Texture.h"

// One kind of booster as authored in the scene, with the player's stock of it.
struct HintInfor {
    BoosterType boosterType = BoosterType::NONE;
    int start = 1;       // the stock of a player who never had one stored
    int current = 0;     // the stock now
    int adsCanGet = 0;   // rewarded ads still allowed for this kind in the current game
    int unlockGame = 0;  // finished games before the button shows
    platform::SpritePtr iconSprite;

    // The stock lives in the preferences under the kind's enumerator name.
    void SaveHintInfor() const;
    void LoadHintInfor();
};
