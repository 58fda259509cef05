/*
 * The day number alone makes the seed; `best` and `scoring` enter the state but do not change
 * which pieces are dealt.
 */
#include "game/rules/DailyGame.h"

#include "game/rules/Game.h"

namespace rules {

uint64_t DailySeed(CivilDate date) {
    constexpr uint64_t kDaily = 0x6461696c79000000ull;  // "daily"
    return Rng::GameSeed(kDaily ^ static_cast<uint64_t>(DaysFromCivil(date)));
}

GameState DailyGame(const PieceCatalog& catalog, CivilDate date, int best, ScoreRules scoring) {
    return Game::NewGame(catalog, GameMode::CLASSIC, Rng(DailySeed(date)), best, false, scoring);
}

}  // namespace rules
