#pragma once
// The action log: a game as the state it began from and the actions played on it, JSON lines.
//
//   {"format":"lattix-actions","version":1,"pieces":"<digest>","tick":0.02}
//   {"game":{...state...}}                           a game begins (see StateJson.h)
//   {"t":12,"a":"place","slot":0,"row":3,"col":4,"hash":"<16 hex>"}
//
// "t" is the number of fixed steps the game had run before the action (the timed bar's clock),
// "hash" the state's digest after it. A file may hold several games one after the other. The
// actions: place, booster (kind, target), undo, offer (rescue), rescue, fall, deal, fill, layout
// (cells, pieces), endTutorial, assist. docs/automation.md gives the whole format.
#include <cstdint>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Actions.h"
#include "game/rules/GameState.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

struct LoggedAction {
    int64_t ticks = 0;
    Action action;
    uint64_t hash = 0;
};

struct LoggedGame {
    GameState start;
    std::vector<LoggedAction> actions;
};

class ActionLog {
  public:
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    static constexpr size_t kMaxActions = 2'000'000;  // a whole game, many times over
    static constexpr size_t kMaxGames = 10'000;

    static std::string HeaderLine(const PieceCatalog& catalog, float tickSeconds);
    static std::string GameLine(const GameState& start);
    static std::string ActionLine(const LoggedAction& action);
    // The whole log of one game: the header, the game line and its actions, a line each.
    static std::string Text(const LoggedGame& game, const PieceCatalog& catalog, float tickSeconds);
    static nlohmann::json ActionJson(const Action& action);
    static std::optional<Action> ActionFromJson(const nlohmann::json& node, std::string& why);

    struct File {
        float tickSeconds = 0.02f;
        std::vector<LoggedGame> games;
    };
    // None, with `why` naming the line, when the text is not a log for this catalog.
    static std::optional<File> Read(std::istream& in, const PieceCatalog& catalog, std::string& why);
};

}  // namespace rules
