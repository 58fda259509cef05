#pragma once
// The daily challenge's game: a classic game whose random stream is seeded by its UTC date
// alone, so that every player on every machine is dealt the same pieces that day, in the same
// order, attempt after attempt.
#include <cstdint>

#include "game/rules/CivilDate.h"
#include "game/rules/GameState.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

uint64_t DailySeed(CivilDate date);
// A fresh classic game of that day; `best` is the day's best so far.
GameState DailyGame(const PieceCatalog& catalog, CivilDate date, int best, ScoreRules scoring = {});

}  // namespace rules
