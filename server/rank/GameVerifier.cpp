#include "rank/GameVerifier.h"

#include <algorithm>
#include <sstream>
#include <variant>
#include <vector>

#include "game/rules/ActionLog.h"
#include "game/rules/ActionReplay.h"
#include "game/rules/Game.h"
#include "game/rules/WholeGame.h"
#include "rank/RanksRequest.h"

namespace rank_service {
namespace {
using rules::LoggedAction;

Verdict Refuse(std::string why) {
    Verdict verdict;
    verdict.why = std::move(why);
    return verdict;
}

std::string Numbered(size_t index, const std::string& what) {
    return "action " + std::to_string(index + 1) + " " + what;
}

bool IsOffer(const LoggedAction& a) {
    return std::holds_alternative<rules::OfferRescue>(a.action);
}

// What the player of a classic game does: place, use a booster, undo, and, at a loss, be offered
// a rescue and take it.
bool IsClassicMove(const rules::Action& a) {
    return std::holds_alternative<rules::Place>(a) ||
           std::holds_alternative<rules::UseBooster>(a) || std::holds_alternative<rules::Undo>(a) ||
           std::holds_alternative<rules::OfferRescue>(a) ||
           std::holds_alternative<rules::Rescue>(a);
}

// The order of a classic game that the rules alone do not keep: no clock runs, a rescue comes only
// right after its offer, and after an offer nothing comes but its rescue (or the end).
std::string OutOfOrder(const std::vector<LoggedAction>& actions) {
    for (size_t i = 0; i < actions.size(); ++i) {
        const LoggedAction& a = actions[i];
        if (!IsClassicMove(a.action)) return Numbered(i, "is no move of a classic game");
        if (a.ticks != 0) return Numbered(i, "is stamped with a clock a classic game does not run");
        const bool rescue = std::holds_alternative<rules::Rescue>(a.action);
        const bool offered = i > 0 && IsOffer(actions[i - 1]);
        if (rescue && !offered) return Numbered(i, "is a rescue nobody offered");
        if (offered && !rescue) return Numbered(i, "follows a rescue offer instead of its rescue");
    }
    return {};
}
}  // namespace

GameVerifier::GameVerifier(rules::PieceCatalog catalog) : catalog_(std::move(catalog)) {}

Verdict GameVerifier::Verify(std::string_view log) const {
    if (log.size() > kMaxLogBytes) {
        return Refuse("the log is larger than " + std::to_string(kMaxLogBytes) + " bytes");
    }
    if (static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) > kMaxActions + 2) {
        return Refuse("the log has more than " + std::to_string(kMaxActions) + " actions");
    }
    std::istringstream in{std::string(log)};
    std::string why;
    const std::optional<rules::ActionLog::File> file = rules::ActionLog::Read(in, catalog_, why);
    if (!file) return Refuse(why);
    if (file->games.size() != 1) {
        return Refuse("the log holds " + std::to_string(file->games.size()) + " games, not one");
    }
    const rules::LoggedGame& game = file->games.front();
    const std::vector<LoggedAction>& actions = game.actions;
    // The one kind of game ranked now; a daily challenge would also check the stream's seed here.
    if (game.start.mode != GameMode::CLASSIC) return Refuse("only classic games are ranked");
    if (!rules::NewGameStream(game.start, catalog_)) {
        return Refuse("the game does not begin as a new game");
    }
    if (std::string wrong = OutOfOrder(actions); !wrong.empty()) return Refuse(wrong);

    // Replayed a stretch at a time up to each offer, as a rescue is offered only in a lost game.
    rules::GameState state = game.start;
    size_t from = 0;
    size_t searchFrom = 0;
    for (;;) {
        const size_t to = static_cast<size_t>(
            std::find_if(actions.begin() + static_cast<std::ptrdiff_t>(searchFrom), actions.end(),
                         IsOffer) -
            actions.begin());
        const rules::LoggedGame stretch{state,
                                        {actions.begin() + static_cast<std::ptrdiff_t>(from),
                                         actions.begin() + static_cast<std::ptrdiff_t>(to)}};
        const rules::ReplayResult replay = rules::ReplayGame(stretch, catalog_, file->tickSeconds);
        if (!replay.ok) {
            // The replay counts the actions of its stretch.
            const std::string stretchStart =
                from == 0 ? ""
                          : " (counted from the offer, action " + std::to_string(from + 1) + ")";
            return Refuse("the replay stopped: " + replay.message + stretchStart);
        }
        state = replay.last;
        if (to == actions.size()) break;
        if (!rules::Game(catalog_, state).Lost()) {
            return Refuse(Numbered(to, "offers a rescue in a game that is not lost"));
        }
        from = to;
        searchFrom = to + 1;
    }
    if (!rules::GameFinished(rules::Game(catalog_, state))) {
        return Refuse("the game has not ended (a piece still fits or a rescue is left)");
    }
    if (state.score > RanksRequest::kMaxScore) return Refuse("the score is out of range");
    Verdict verdict;
    verdict.ok = true;
    verdict.score = state.score;
    verdict.actions = static_cast<int64_t>(actions.size());
    return verdict;
}

}  // namespace rank_service
