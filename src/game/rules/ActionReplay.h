#pragma once
// Plays an action log through the rules alone, checking the state's digest after every action:
// a recording survives any change of layout, art or timing, and the rank service checks scores
// the same way.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "game/rules/ActionLog.h"
#include "game/rules/GameState.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

struct ReplayResult {
    bool ok = false;
    int games = 0;
    int64_t actions = 0;
    GameState last;       // the state the last game reached
    std::string message;  // where and why it stopped, when not ok
};

// Runs one logged game from its start; stops at the first illegal action or digest that differs.
ReplayResult ReplayGame(const LoggedGame& game, const PieceCatalog& catalog, float tickSeconds);
ReplayResult ReplayLog(const ActionLog::File& file, const PieceCatalog& catalog);
ReplayResult ReplayStream(std::istream& in, const PieceCatalog& catalog);

}  // namespace rules
