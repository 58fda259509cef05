/*
 * Turns rules actions into JSON lines and reads such lines back, checking fields before they
 * become an action. Writing goes through ActionJson, whose visitor fills one object;
 * ActionFromJson is its counterpart, so the names and members used by the two must agree. Read
 * wants the header first, then lets each game line open a game to which the action lines after it
 * are appended. The first bad line ends the read with its number, and no partial file is handed
 * back.
 */
#include "game/rules/ActionLog.h"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>

#include "game/rules/BoundedJson.h"
#include "game/rules/StateJson.h"

namespace rules {
namespace {
using json = nlohmann::json;

const char* BoosterName(BoosterType t) {
    switch (t) {
        case BoosterType::ONE_BLOCK_DESTROY: return "ONE_BLOCK_DESTROY";
        case BoosterType::UNDO: return "UNDO";
        case BoosterType::ROTATE_BLOCK: return "ROTATE_BLOCK";
        case BoosterType::REMOVE_BLOCK: return "REMOVE_BLOCK";
        default: return "NONE";
    }
}

// A member of an outside line; a missing one reads as null (the const operator[] has no answer
// for it).
const json& Member(const json& o, const char* key) {
    // Static, because the function returns a reference that must outlive the call.
    static const json kNull;
    const auto it = o.find(key);
    return it == o.end() ? kNull : *it;
}

// A text member; anything else reads as the empty text (value() throws on another type).
std::string TextMember(const json& o, const char* key) {
    const json& m = Member(o, key);
    return m.is_string() ? m.get<std::string>() : std::string();
}

// Compares against what BoosterName writes, so each spelling lives in one place. A new booster
// needs both a case there and an entry in this list; "NONE" is not in the list and reads as no
// booster.
std::optional<BoosterType> BoosterFromName(const std::string& name) {
    for (BoosterType t : {BoosterType::ONE_BLOCK_DESTROY, BoosterType::UNDO, BoosterType::ROTATE_BLOCK,
                          BoosterType::REMOVE_BLOCK}) {
        if (name == BoosterName(t)) return t;
    }
    return std::nullopt;
}

// Visitor with one overload for each alternative of Action, writing into the caller's object. An
// alternative added to the variant without an overload here does not compile, but nothing forces
// the matching branch in ActionFromJson.
struct ActionWriter {
    json& o;
    void operator()(const Place& a) {
        o["a"] = "place";
        o["slot"] = a.slot;
        o["row"] = a.row;
        o["col"] = a.col;
    }
    void operator()(const UseBooster& a) {
        o["a"] = "booster";
        o["kind"] = BoosterName(a.kind);
        o["target"] = a.target;
    }
    void operator()(const Undo&) { o["a"] = "undo"; }
    void operator()(const OfferRescue& a) {
        o["a"] = "offer";
        o["rescue"] = a.kind == RescueKind::FreeRevive ? "free_revive" : "second_chance";
    }
    void operator()(const Rescue&) { o["a"] = "rescue"; }
    void operator()(const Fall&) { o["a"] = "fall"; }
    void operator()(const Deal&) { o["a"] = "deal"; }
    void operator()(const Tick& a) {
        o["a"] = "tick";
        o["seconds"] = a.seconds;
    }
    void operator()(const FillBar& a) {
        o["a"] = "fill";
        o["amount"] = a.amount;
    }
    void operator()(const LayOut& a) {
        o["a"] = "layout";
        json cells = json::array();
        // The mask is written as a list of cell indices; ActionFromJson ors them back into a mask,
        // so their order does not matter.
        ForEachCell(a.cells, [&cells](int c) { cells.push_back(c); });
        o["cells"] = cells;
        o["pieces"] = a.pieces;
    }
    void operator()(const EndTutorial&) { o["a"] = "endTutorial"; }
    void operator()(const Assist&) { o["a"] = "assist"; }
};

// Reads an integer member within lo..hi, both included; on failure `out` is left as it was. The
// value is compared as 64 bits before it is narrowed: 4294967296 cast straight to int would become
// 0 and pass as slot 0.
bool SmallInt(const json& o, const char* key, int lo, int hi, int& out) {
    if (!o.contains(key) || !o[key].is_number_integer()) return false;
    const long long v = o[key].get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

json ActionLog::ActionJson(const Action& action) {
    json o = json::object();
    std::visit(ActionWriter{o}, action);
    return o;
}

// Each branch returns only when its members pass. A failed check falls out of the chain to the
// shared message at the end, as does an unknown action name, so a new branch needs no error text
// of its own.
std::optional<Action> ActionLog::ActionFromJson(const json& o, std::string& why) {
    if (!o.is_object() || !o.contains("a") || !o["a"].is_string()) {
        why = "no action";
        return std::nullopt;
    }
    const std::string a = o["a"].get<std::string>();
    if (a == "place") {
        Place p;
        // These ranges only bound the numbers. Whether the piece may go there is settled when the
        // action is executed on a game.
        if (SmallInt(o, "slot", 0, 2, p.slot) && SmallInt(o, "row", -10, 19, p.row) &&
            SmallInt(o, "col", -10, 19, p.col))
            return p;
    } else if (a == "booster") {
        UseBooster b;
        const auto kind = o.contains("kind") && o["kind"].is_string() ? BoosterFromName(o["kind"].get<std::string>())
                                                                      : std::nullopt;
        // One range serves all kinds, since the target is a cell for the hammer and a tray slot
        // for the others.
        if (kind && SmallInt(o, "target", 0, kCellCount - 1, b.target)) {
            b.kind = *kind;
            return b;
        }
    } else if (a == "assist") {
        return Assist{};
    } else if (a == "undo") {
        return Undo{};
    } else if (a == "offer") {
        const std::string rescue = o.contains("rescue") && o["rescue"].is_string() ? o["rescue"].get<std::string>() : "";
        if (rescue == "free_revive") return OfferRescue{RescueKind::FreeRevive};
        if (rescue == "second_chance") return OfferRescue{RescueKind::SecondChance};
    } else if (a == "rescue") {
        return Rescue{};
    } else if (a == "fall") {
        return Fall{};
    } else if (a == "deal") {
        return Deal{};
    } else if (a == "fill") {
        if (o.contains("amount") && o["amount"].is_number()) {
            const double amount = o["amount"].get<double>();
            // A fill of zero is refused, while a tick of zero seconds below is accepted.
            if (amount > 0 && amount <= 1) return FillBar{static_cast<float>(amount)};
        }
    } else if (a == "tick") {
        if (o.contains("seconds") && o["seconds"].is_number()) {
            const double s = o["seconds"].get<double>();
            if (s >= 0 && s <= 1) return Tick{static_cast<float>(s)};
        }
    } else if (a == "layout") {
        LayOut l;
        // Sizes are settled before any element is read: the loop over pieces indexes exactly
        // three.
        if (o.contains("cells") && o["cells"].is_array() && o["cells"].size() <= kCellCount && o.contains("pieces") &&
            o["pieces"].is_array() && o["pieces"].size() == 3) {
            bool ok = true;
            for (const json& c : o["cells"]) {
                // Once `ok` is false the && chain skips the rest, so get() never runs on something
                // that is not a number and CellBit never receives an index outside the board. A
                // cell listed twice just sets the same bit again.
                ok = ok && c.is_number_integer() && c.get<long long>() >= 0 && c.get<long long>() < kCellCount;
                if (ok) l.cells |= CellBit(c.get<int>());
            }
            for (size_t i = 0; i < 3 && ok; ++i) {
                // -1 is allowed here because it stands for an empty slot.
                ok = o["pieces"][i].is_number_integer() && o["pieces"][i].get<long long>() >= -1 &&
                     o["pieces"][i].get<long long>() < static_cast<long long>(PieceCatalog::kMaxTemplates);
                if (ok) l.pieces[i] = o["pieces"][i].get<int>();
            }
            if (ok) return l;
        }
    } else if (a == "endTutorial") {
        return EndTutorial{};
    }
    why = "a malformed \"" + a + "\" action";
    return std::nullopt;
}

std::string ActionLog::HeaderLine(const PieceCatalog& catalog, float tickSeconds) {
    json o = json::object();
    o["format"] = "lattix-actions";
    o["version"] = kVersion;
    // Ties the log to the piece set: Read refuses it when the catalog's digest differs.
    o["pieces"] = HashText(catalog.Digest());
    // Rounded to six decimals so that the float's error is not printed: 0.02f widens to about
    // 0.01999999955, times 1e6 rounds to 20000, and 0.02 is written.
    o["tick"] = std::round(static_cast<double>(tickSeconds) * 1e6) / 1e6;
    return o.dump();
}

std::string ActionLog::GameLine(const GameState& start) {
    json o = json::object();
    o["game"] = StateToJson(start);
    return o.dump();
}

std::string ActionLog::ActionLine(const LoggedAction& a) {
    json o = json::object();
    o["t"] = a.ticks;
    const json action = ActionJson(a.action);
    // The action's members share one object with "t" and "hash", so no action may use those two
    // names: it would replace the step count or lose its own value to the digest.
    for (auto& [key, value] : action.items()) o[key] = value;
    o["hash"] = HashText(a.hash);
    return o.dump();
}

std::string ActionLog::Text(const LoggedGame& game, const PieceCatalog& catalog, float tickSeconds) {
    std::string lines = HeaderLine(catalog, tickSeconds) + "\n" + GameLine(game.start) + "\n";
    for (const LoggedAction& a : game.actions) lines += ActionLine(a) + "\n";
    return lines;
}

std::optional<ActionLog::File> ActionLog::Read(std::istream& in, const PieceCatalog& catalog, std::string& why) {
    File file;
    std::string line;
    size_t number = 0;
    size_t actions = 0;
    auto fail = [&](const std::string& what) {
        why = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    bool header = false;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the file.
        ++number;
        if (line.empty()) continue;
        std::string problem;
        const auto node = ParseBoundedJson(line, kMaxLineBytes, problem);
        // `problem` is still empty when the line parsed but holds, say, an array, hence the
        // fallback text.
        if (!node || !node->is_object()) return fail(problem.empty() ? "not an object" : problem);
        // The first line that is not blank must be the header, since the checks on later lines
        // assume that pieces and version match.
        if (!header) {
            if (TextMember(*node, "format") != "lattix-actions") return fail("not an action log");
            const json& version = Member(*node, "version");
            if (!version.is_number_integer() || version.get<int>() != kVersion)
                return fail("version " + version.dump() + " is not " + std::to_string(kVersion));
            if (TextMember(*node, "pieces") != HashText(catalog.Digest()))
                return fail("played with other pieces than these");
            const json& step = Member(*node, "tick");
            const double tick = step.is_number() ? step.get<double>() : -1;
            // A missing or non-numeric step became -1 above and is refused here too.
            if (!(tick > 0 && tick <= 1)) return fail("no fixed step length");
            file.tickSeconds = static_cast<float>(tick);
            header = true;
            continue;
        }
        if (node->contains("game")) {
            if (file.games.size() >= kMaxGames) return fail("more games than a log may hold");
            const auto start = StateFromJson(Member(*node, "game"), catalog, problem);
            if (!start) return fail("the game's state: " + problem);
            // Opens the game with no actions; the lines that follow go to the last game in the
            // list until another begins.
            file.games.push_back({*start, {}});
            continue;
        }
        if (file.games.empty()) return fail("an action before any game");
        // The count runs over the whole file, not for each game.
        if (++actions > kMaxActions) return fail("more actions than a log may hold");
        LoggedAction logged;
        const auto action = ActionFromJson(*node, problem);
        if (!action) return fail(problem);
        logged.action = *action;
        const json& ticks = Member(*node, "t");
        // Only the sign is checked here. That the counts do not run backwards within a game is
        // checked by ReplayGame.
        if (!ticks.is_number_integer() || ticks.get<long long>() < 0) return fail("no step count");
        logged.ticks = ticks.get<int64_t>();
        const json& hashText = Member(*node, "hash");
        const auto hash = hashText.is_string() ? ParseHash(hashText.get<std::string>()) : std::nullopt;
        if (!hash) return fail("no hash");
        logged.hash = *hash;
        file.games.back().actions.push_back(logged);
    }
    // Reached without a header only when there was no line or only blank ones. A header with no
    // game after it is a valid, empty log.
    if (!header) {
        why = "empty";
        return std::nullopt;
    }
    return file;
}

}  // namespace rules
