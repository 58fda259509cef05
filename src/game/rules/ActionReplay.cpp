/*
 * Plays logged games on a fresh Game and compares the state's hash after each logged action.
 * ReplayStream reads the log, ReplayLog takes its games in order and ReplayGame plays one. The
 * first failure ends the whole run, and its message is passed up with the game's number put in
 * front.
 */
#include "game/rules/ActionReplay.h"

#include <nlohmann/json.hpp>

#include "game/rules/Game.h"
#include "game/rules/RulesHash.h"
#include "game/rules/StateJson.h"

namespace rules {

ReplayResult ReplayGame(const LoggedGame& logged, const PieceCatalog& catalog, float tickSeconds) {
    ReplayResult result;
    result.games = 1;
    Game game(catalog, logged.start);
    for (const LoggedAction& a : logged.actions) {
        // With 12 steps run, an action at 15 first runs the missing steps, another at 12 follows
        // at once, and one at 10 cannot be reached.
        if (a.ticks < game.state().ticks) {
            result.message = "action " + std::to_string(result.actions + 1) + " goes back in time";
            result.last = game.state();
            return result;
        }
        // The timed bar's clock: the steps that ran between the actions.
        while (game.state().ticks < a.ticks) game.Execute(Tick{tickSeconds});
        // Counted before it is played, so the messages below number actions from 1 and a failing
        // action is included in the total.
        ++result.actions;
        if (!game.Execute(a.action).applied) {
            result.message = "action " + std::to_string(result.actions) + " (" + ActionLog::ActionJson(a.action).dump() +
                             ") is not legal there";
            result.last = game.state();
            return result;
        }
        const uint64_t hash = HashState(game.state());
        if (hash != a.hash) {
            result.message = "action " + std::to_string(result.actions) + " reached " + HashText(hash) +
                             ", the log says " + HashText(a.hash);
            result.last = game.state();
            return result;
        }
    }
    result.ok = true;
    result.last = game.state();
    return result;
}

ReplayResult ReplayLog(const ActionLog::File& file, const PieceCatalog& catalog) {
    ReplayResult total;
    // Starts as a success, so a log without games passes.
    total.ok = true;
    for (const LoggedGame& g : file.games) {
        ReplayResult r = ReplayGame(g, catalog, file.tickSeconds);
        total.actions += r.actions;
        total.last = r.last;
        ++total.games;
        if (!r.ok) {
            total.ok = false;
            total.message = "game " + std::to_string(total.games) + ": " + r.message;
            return total;
        }
    }
    return total;
}

ReplayResult ReplayStream(std::istream& in, const PieceCatalog& catalog) {
    std::string why;
    const auto file = ActionLog::Read(in, catalog, why);
    if (!file) {
        // A fresh result is already not ok; only the reason is missing.
        ReplayResult r;
        r.message = why;
        return r;
    }
    return ReplayLog(*file, catalog);
}

}  // namespace rules
