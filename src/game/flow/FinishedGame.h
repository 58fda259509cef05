#pragma once
// A game that has just ended, as the game manager keeps it once the next game has been set up:
// enough for the game-over card, the look back, the replay of the day and a verified submission.
#include <string>

#include "game/flow/GameMode.h"
#include "game/rules/ActionLog.h"
#include "game/rules/CivilDate.h"

struct FinishedGame {
    bool any = false;  // false until a game has ended
    GameMode mode = GameMode::CLASSIC;
    bool daily = false;
    rules::CivilDate date;  // the daily challenge's day
    bool practice = false;  // a daily game that was not the day's counted attempt
    bool assisted = false;  // the player was shown a best move
    int score = 0;
    int best = 0;  // the mode's best, this game included
    int moves = 0;
    rules::LoggedGame log;
    rules::GameState last;  // where it ended
    // The game's whole action log when it may be submitted as a verified game
    // (GameManager::MaySubmitGame); empty otherwise.
    std::string verifiableLog;
};
