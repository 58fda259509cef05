#pragma once
// A game that has just ended, as the game manager announces it before the game-over popup.
#include <string>

#include "game/flow/GameMode.h"

struct FinishedGame {
    GameMode mode = GameMode::CLASSIC;
    int score = 0;
    int best = 0;  // the mode's best, this game included
    // The game's whole action log when it may be submitted as a verified game
    // (GameManager::MaySubmitGame); empty otherwise.
    std::string verifiableLog;
};
