/*
 * Turns the games' action logs into stored text and back, and decides whether a stored log can be
 * resumed. LogText grows one game's text, ToText gathers the texts of the modes into one JSON
 * object, FromText takes that object apart again, and Resume replays a log and compares where it
 * ends with the stored record.
 */
#include "game/modes/GameLogs.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "game/rules/ActionReplay.h"
#include "game/rules/BoundedJson.h"
#include "game/rules/RulesHash.h"

namespace GameLogs {
namespace {
constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;

// What differs between the game a log reached and the one a record holds, or nothing.
const char* Difference(const rules::GameState& a, const rules::GameState& b) {
    if (a.mode != b.mode) return "the mode";
    if (a.position.cells != b.position.cells) return "the board";
    if (a.position.colour != b.position.colour) return "the colours";
    if (a.position.tray != b.position.tray) return "the tray";
    if (!(a.position.bombs == b.position.bombs)) return "the bombs";
    if (a.score != b.score) return "the score";
    if (a.freeReviveUsed != b.freeReviveUsed || a.secondChanceUsed != b.secondChanceUsed) return "the rescues";
    if (a.lostToBomb != b.lostToBomb) return "the blast";
    if (a.assisted != b.assisted) return "the help";
    // Undo steps are compared by number alone, not by what they hold.
    if (a.undo.size() != b.undo.size()) return "the undo steps";
    return nullptr;
}
}  // namespace

std::string ToText(const std::array<const std::string*, 3>& texts) {
    nlohmann::json o = nlohmann::json::object();
    for (size_t mode = 0; mode < texts.size(); ++mode) {
        // A null entry leaves its member out, which FromText reads back as no log.
        if (texts[mode]) o[std::to_string(mode)] = *texts[mode];
    }
    return o.dump();
}

bool LogText::Continues(const rules::LoggedGame& game, uint64_t start, float tickSeconds) const {
    // An empty text is what Reset leaves, and it forces a rewrite. The count is tested before it
    // is used as an index, so a shorter log is not read past its end. With lines_ at 3,
    // actions[2].hash must equal last_.
    return !text_.empty() && start == start_ && tickSeconds == tickSeconds_ &&
           lines_ <= game.actions.size() && (lines_ == 0 || game.actions[lines_ - 1].hash == last_);
}

const std::string& LogText::Of(const rules::LoggedGame& game, const rules::PieceCatalog& catalog,
                               float tickSeconds) {
    const uint64_t start = rules::HashState(game.start);
    if (&catalog != catalog_ || !Continues(game, start, tickSeconds)) {
        text_ = rules::ActionLog::HeaderLine(catalog, tickSeconds) + "\n" +
                rules::ActionLog::GameLine(game.start) + "\n";
        start_ = start;
        tickSeconds_ = tickSeconds;
        catalog_ = &catalog;
        lines_ = 0;
    }
    // Goes on from lines_: after 200 written actions, a log of 201 adds one line, while a rewrite
    // starts from 0.
    for (; lines_ < game.actions.size(); ++lines_) {
        text_ += rules::ActionLog::ActionLine(game.actions[lines_]);
        text_ += '\n';
    }
    last_ = lines_ > 0 ? game.actions[lines_ - 1].hash : 0;
    return text_;
}

std::optional<rules::LoggedGame> LogFromText(const std::string& text, const rules::PieceCatalog& catalog) {
    std::string why;
    std::istringstream in(text);
    const auto file = rules::ActionLog::Read(in, catalog, why);
    // A stored text stands for one mode's game, so a file with no game or several is refused.
    if (!file || file->games.size() != 1) return std::nullopt;
    return file->games[0];
}

Logs FromText(const std::string& text, const rules::PieceCatalog& catalog) {
    Logs logs;
    std::string why;
    const auto parsed = rules::ParseBoundedJson(text, kMaxTextBytes, why);
    if (!parsed || !parsed->is_object()) return logs;
    for (size_t mode = 0; mode < logs.size(); ++mode) {
        const auto it = parsed->find(std::to_string(mode));
        if (it == parsed->end() || !it->is_string()) continue;
        logs[mode] = LogFromText(it->get<std::string>(), catalog);
    }
    return logs;
}

std::optional<rules::GameState> Resume(const rules::LoggedGame& log, const rules::GameState& stored,
                                       const rules::PieceCatalog& catalog, float tickSeconds, std::string* why) {
    const rules::ReplayResult r = rules::ReplayGame(log, catalog, tickSeconds);
    const char* differs = r.ok ? Difference(r.last, stored) : nullptr;
    // The replayed state is handed back, not the stored one, so whatever Difference does not
    // compare comes from the replay.
    if (r.ok && !differs) return r.last;
    if (why) *why = r.ok ? std::string("it reaches another state: ") + differs : r.message;
    return std::nullopt;
}

}  // namespace GameLogs
