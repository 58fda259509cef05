#pragma once
// Classic games played through the rules by a simple player and logged the way the game logs
// them: the action logs a client submits to lattix-rank.
#include <cstdint>
#include <string>

#include "game/rules/ActionLog.h"
#include "game/rules/Game.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/PieceCatalog.h"
#include "game/rules/RulesHash.h"

namespace lattix_test {

inline const rules::PieceCatalog& Pieces() {
    static const rules::PieceCatalog catalog = [] {
        std::vector<std::string> problems;
        return rules::PieceCatalog::FromFile(
            std::string(LATTIX_SOURCE_ASSETS) + "/content/pieces.json", problems);
    }();
    return catalog;
}

struct PlayedGame {
    rules::LoggedGame log;
    int score = 0;
    int placements = 0;

    std::string Text() const { return rules::ActionLog::Text(log, Pieces(), 0.02f); }
};

// A classic game from `seed` to its end: the placement that clears the most, the free revive at
// the first loss, and at the second the second chance taken or declined (the log then ends with
// its offer, as the game's does). Until `hammerUntil` placements a loss is first met with the
// hammer, a cell at a time until a piece fits: a long game, as long as the player likes.
inline PlayedGame PlayClassic(uint64_t seed, bool takeSecondChance = true, int hammerUntil = 0) {
    using namespace rules;
    Game game(Pieces(), Game::NewGame(Pieces(), GameMode::CLASSIC, Rng(seed), 0, false));
    PlayedGame played{{game.state(), {}}};
    auto play = [&](const Action& action) {
        const bool applied = game.Execute(action).applied;
        if (applied) played.log.actions.push_back({0, action, HashState(game.state())});
        return applied;
    };
    GreedyPlayer player(seed ^ 0x5bd1e995u);
    for (;;) {
        if (game.Lost() && played.placements < hammerUntil) {
            const int cell = FirstCell(game.state().position.cells);
            if (play(UseBooster{BoosterType::ONE_BLOCK_DESTROY, cell})) continue;
        }
        if (game.Lost()) {
            if (play(OfferRescue{RescueKind::FreeRevive}) ||
                (play(OfferRescue{RescueKind::SecondChance}) && takeSecondChance)) {
                play(Rescue{});
                continue;
            }
            break;
        }
        const std::optional<Place> move = player.Choose(game);
        if (!move || !play(*move)) break;
        ++played.placements;
    }
    played.score = game.state().score;
    return played;
}

// A game of 191 placements, about as long as a person's classic game (the simple player's usual
// game is a third of that): the first seed, counting from 1, whose game is within 10 of 200.
inline PlayedGame PlayLongerClassic() {
    return PlayClassic(3'853'608);
}

// The log's digests made afresh by replaying it, as anyone with the rules can: a changed log
// that the digests no longer catch. False when an action is not legal.
inline bool Rehash(rules::LoggedGame& log) {
    rules::Game game(Pieces(), log.start);
    for (rules::LoggedAction& a : log.actions) {
        while (game.state().ticks < a.ticks) game.Execute(rules::Tick{0.02f});
        if (!game.Execute(a.action).applied) return false;
        a.hash = rules::HashState(game.state());
    }
    return true;
}

}  // namespace lattix_test
