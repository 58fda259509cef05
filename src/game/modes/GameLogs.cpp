#include "game/modes/GameLogs.h"

#include <sstream>

#include "game/rules/ActionReplay.h"
#include "game/rules/BoundedJson.h"

namespace GameLogs {
namespace {
constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;

bool SameGame(const rules::GameState& a, const rules::GameState& b) {
    return a.mode == b.mode && a.position.cells == b.position.cells && a.position.colour == b.position.colour &&
           a.position.tray == b.position.tray && a.position.bombs == b.position.bombs && a.score == b.score &&
           a.freeReviveUsed == b.freeReviveUsed && a.secondChanceUsed == b.secondChanceUsed &&
           a.lostToBomb == b.lostToBomb && a.undo.size() == b.undo.size();
}
}  // namespace

std::string ToText(const Logs& logs, const rules::PieceCatalog& catalog, float tickSeconds) {
    nlohmann::json o = nlohmann::json::object();
    for (size_t mode = 0; mode < logs.size(); ++mode) {
        const auto& log = logs[mode];
        if (!log || log->actions.size() > kMaxStoredActions) continue;
        o[std::to_string(mode)] = rules::ActionLog::Text(*log, catalog, tickSeconds);
    }
    return o.dump();
}

Logs FromText(const std::string& text, const rules::PieceCatalog& catalog) {
    Logs logs;
    std::string why;
    const auto parsed = rules::ParseBoundedJson(text, kMaxTextBytes, why);
    if (!parsed || !parsed->is_object()) return logs;
    for (size_t mode = 0; mode < logs.size(); ++mode) {
        const auto it = parsed->find(std::to_string(mode));
        if (it == parsed->end() || !it->is_string()) continue;
        std::istringstream in(it->get<std::string>());
        const auto file = rules::ActionLog::Read(in, catalog, why);
        if (file && file->games.size() == 1) logs[mode] = file->games[0];
    }
    return logs;
}

std::optional<rules::GameState> Resume(const rules::LoggedGame& log, const rules::GameState& stored,
                                       const rules::PieceCatalog& catalog, float tickSeconds) {
    const rules::ReplayResult r = rules::ReplayGame(log, catalog, tickSeconds);
    if (!r.ok || !SameGame(r.last, stored)) return std::nullopt;
    return r.last;
}

}  // namespace GameLogs
