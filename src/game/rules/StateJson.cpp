/*
 * Turns a GameState into a JSON object and back. StateToJson uses PositionJson both for the
 * current position and for the one kept in each undo step. StateFromJson reads through a single In
 * object, which holds a failure flag and the caller's message: a bad member sets the flag, reading
 * goes on with defaults, and one check at the end decides between the state and none. Writer and
 * reader must agree on keys, on the order inside the short lists and on the order in which cells
 * are visited, so change both sides together.
 */
#include "game/rules/StateJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace rules {
namespace {
using json = nlohmann::json;

json CellsJson(Bits cells) {
    json list = json::array();
    ForEachCell(cells, [&list](int c) { list.push_back(c); });
    return list;
}

json PositionJson(const Position& p) {
    json o = json::object();
    o["cells"] = CellsJson(p.cells);
    json colours = json::array();
    // Colours go out in the order in which ForEachCell visits the cells, the same order CellsJson
    // uses, so entry n of one list belongs to entry n of the other.
    ForEachCell(p.cells, [&](int c) { colours.push_back(p.colour[static_cast<size_t>(c)]); });
    o["colours"] = colours;
    json bombs = json::array();
    for (const Bomb& b : p.bombs) bombs.push_back(json::array({b.cell, b.steps}));
    o["bombs"] = bombs;
    json tray = json::array();
    for (const Slot& s : p.tray) tray.push_back(json::array({s.piece, s.rotation}));
    o["tray"] = tray;
    o["bombCounter"] = p.bombCounter;
    return o;
}

// Reads members of a known shape and remembers the first thing that was wrong.
class In {
  public:
    In(const PieceCatalog& catalog, std::string& why) : catalog_(catalog), why_(why) {}
    bool ok() const { return ok_; }

    // Gives a reference into the document, or to a shared null value after a failure. Callers can
    // go on without a check, because null then fails their own type tests.
    const json& Member(const json& o, const char* key) {
        static const json none;
        if (o.is_object()) {
            const auto it = o.find(key);
            if (it != o.end()) return *it;
        }
        Fail("no member " + std::string(key));
        return none;
    }
    int Int(const json& o, const char* key, int lo, int hi) {
        const json& v = Member(o, key);
        return IntValue(v, lo, hi, key);
    }
    // The type test comes first, since get would throw on text or a list. A value such as 5.0 is a
    // float to the library and is refused. On failure the result is lo, so callers that use it as
    // a cell index stay in range.
    int IntValue(const json& v, int lo, int hi, const char* what) {
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
            Fail(std::string(what) + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return lo;
        }
        return v.get<int>();
    }
    bool Bool(const json& o, const char* key) {
        const json& v = Member(o, key);
        if (v.is_boolean()) return v.get<bool>();
        Fail(std::string(key) + " is not true or false");
        return false;
    }
    // Checks only the upper length and hands back the value even when the check failed. Callers
    // must look at ok() before they walk it, and compare the size themselves where an exact length
    // is needed.
    const json& Array(const json& o, const char* key, size_t max) {
        const json& v = Member(o, key);
        if (!v.is_array() || v.size() > max) Fail(std::string(key) + " is not a list of at most " + std::to_string(max));
        return v;
    }
    Bits Cells(const json& o, const char* key) {
        Bits cells = 0;
        const json& list = Array(o, key, kCellCount);
        if (!ok_) return 0;
        for (const json& v : list) {
            const int c = IntValue(v, 0, kCellCount - 1, key);
            // A repeat would vanish in the bit set and leave fewer cells than the list names, so
            // it is refused.
            if (Has(cells, c)) Fail(std::string(key) + " lists a cell twice");
            cells |= CellBit(c);
        }
        return cells;
    }
    Position ReadPosition(const json& o) {
        Position p;
        p.cells = Cells(o, "cells");
        const json& colours = Array(o, "colours", kCellCount);
        if (!ok_) return p;
        if (colours.size() != static_cast<size_t>(Count(p.cells))) Fail("colours do not match the cells");
        size_t i = 0;
        ForEachCell(p.cells, [&](int c) {
            // Colours pair with cells in visiting order, whatever order the file lists the cells
            // in. The index test matters because a length mismatch above records a failure without
            // returning: with three cells and two colours, the third cell is left alone.
            if (i < colours.size()) p.colour[static_cast<size_t>(c)] = static_cast<int8_t>(IntValue(colours[i++], -1, catalog_.size() - 1, "colour"));
        });
        // The cap is the capacity of BombList, so the push_back below cannot go past it.
        const json& bombs = Array(o, "bombs", BombList::kCapacity);
        if (!ok_) return p;
        for (const json& b : bombs) {
            if (!b.is_array() || b.size() != 2) {
                Fail("a bomb is not [cell, steps]");
                return p;
            }
            const Bomb bomb{IntValue(b[0], 0, kCellCount - 1, "bomb cell"), IntValue(b[1], 1, 9, "bomb steps")};
            if (!Has(p.cells, bomb.cell)) Fail("a bomb lies on a free cell");
            p.bombs.push_back(bomb);
        }
        const json& tray = Array(o, "tray", kTraySlots);
        if (!ok_) return p;
        if (tray.size() != kTraySlots) {
            Fail("the tray has not three slots");
            return p;
        }
        for (size_t s = 0; s < tray.size(); ++s) {
            if (!tray[s].is_array() || tray[s].size() != 2) {
                Fail("a slot is not [piece, turns]");
                return p;
            }
            p.tray[s] = {IntValue(tray[s][0], kNoPiece, catalog_.size() - 1, "piece"), IntValue(tray[s][1], 0, 3, "turns")};
        }
        p.bombCounter = Int(o, "bombCounter", 0, 1000000);
        return p;
    }

    // Keeps the first message only, since later failures may be no more than a result of the
    // defaults returned after it.
    void Fail(const std::string& what) {
        if (ok_) why_ = what;
        ok_ = false;
    }

  private:
    const PieceCatalog& catalog_;
    std::string& why_;
    bool ok_ = true;
};
}  // namespace

std::string HashText(uint64_t hash) {
    char buf[17];
    static const char* digits = "0123456789abcdef";
    // Fills from the last digit back, so small values get leading zeros: 0x2a puts 'a' at index
    // 15, '2' at 14 and '0' in the fourteen places before.
    for (int i = 15; i >= 0; --i, hash >>= 4) buf[i] = digits[hash & 15];
    buf[16] = 0;
    return buf;
}

std::optional<uint64_t> ParseHash(const std::string& text) {
    if (text.size() != 16) return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops without an error at the first character that is no hex digit, so the end is
    // checked too: sixteen characters starting with 12g would otherwise give 0x12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

json StateToJson(const GameState& s) {
    json o = json::object();
    o["mode"] = static_cast<int>(s.mode);
    o["tutorial"] = s.tutorial;
    o["position"] = PositionJson(s.position);
    o["score"] = s.score;
    o["best"] = s.best;
    o["bar"] = json::array({s.bar.level, s.bar.draining, s.bar.filling, s.bar.fillFrom, s.bar.fillTo, s.bar.fillElapsed});
    o["freeReviveUsed"] = s.freeReviveUsed;
    o["secondChanceUsed"] = s.secondChanceUsed;
    o["lostToBomb"] = s.lostToBomb;
    json undo = json::array();
    for (const UndoStep& u : s.undo) {
        json step = json::object();
        step["kind"] = u.kind == StepKind::Placement ? "placement" : "booster";
        step["before"] = PositionJson(u.before);
        step["placed"] = CellsJson(u.placed);
        step["removed"] = CellsJson(u.removed);
        step["destroyLine"] = u.destroyLine;
        undo.push_back(step);
    }
    o["undo"] = undo;
    json rng = json::array();
    // As 16 hex digits each word keeps all its 64 bits, even in JSON readers that hold numbers as
    // doubles.
    for (uint64_t w : s.rng.state()) rng.push_back(HashText(w));
    o["rng"] = rng;
    o["ticks"] = s.ticks;
    o["moves"] = s.moves;
    o["scoring"] = json::array({s.scoring.perBlock, s.scoring.perRemovedCell});
    if (s.assisted) o["assisted"] = true;  // absent from every unassisted game, as before
    return o;
}

std::optional<GameState> StateFromJson(const json& o, const PieceCatalog& catalog, std::string& why) {
    In in(catalog, why);
    GameState s;
    s.mode = static_cast<GameMode>(in.Int(o, "mode", 0, 2));
    s.tutorial = in.Bool(o, "tutorial");
    s.position = in.ReadPosition(in.Member(o, "position"));
    s.score = in.Int(o, "score", 0, kMaxScore);
    s.best = in.Int(o, "best", 0, kMaxScore);
    const json& bar = in.Array(o, "bar", 6);
    // Array only caps the length, so exactly six entries are asked for here, along with the two
    // flags; the numbers are checked one by one below.
    if (in.ok() && bar.size() == 6 && bar[1].is_boolean() && bar[2].is_boolean()) {
        auto number = [&](size_t i, float lo, float hi) {
            if (!bar[i].is_number() || !std::isfinite(bar[i].get<double>()) || bar[i].get<double>() < lo ||
                bar[i].get<double>() > hi) {
                in.Fail("the bar is out of range");
                return 0.f;
            }
            return bar[i].get<float>();
        };
        // The fill target may go up to 2, unlike the level, because FillBar adds its amount to the
        // current level without a clamp: from 0.8, a fill of 0.5 aims at 1.3. Tick clamps the
        // level it works out from that.
        s.bar = {number(0, 0, 1), bar[1].get<bool>(), bar[2].get<bool>(), number(3, 0, 1), number(4, 0, 2),
                 number(5, 0, 1)};
    } else {
        in.Fail("the bar is not [level, draining, filling, from, to, elapsed]");
    }
    s.freeReviveUsed = in.Bool(o, "freeReviveUsed");
    s.secondChanceUsed = in.Bool(o, "secondChanceUsed");
    s.lostToBomb = in.Bool(o, "lostToBomb");
    const json& undo = in.Array(o, "undo", kMaxUndoSteps);
    if (in.ok()) {
        for (const json& step : undo) {
            UndoStep u;
            const json& kind = in.Member(step, "kind");
            u.kind = kind.is_string() && kind.get<std::string>() == "booster" ? StepKind::Booster : StepKind::Placement;
            u.before = in.ReadPosition(in.Member(step, "before"));
            u.placed = in.Cells(step, "placed");
            u.removed = in.Cells(step, "removed");
            u.destroyLine = in.Bool(step, "destroyLine");
            s.undo.push_back(u);
        }
    }
    const json& rng = in.Array(o, "rng", 4);
    if (in.ok()) {
        Rng::State state{};
        // The second bound covers a list that is too short; the size test after the loop then
        // refuses the state.
        for (size_t i = 0; i < 4 && i < rng.size(); ++i) {
            const auto w = rng[i].is_string() ? ParseHash(rng[i].get<std::string>()) : std::nullopt;
            if (!w) in.Fail("rng is not four 16-digit hex words");
            else state[i] = *w;
        }
        if (rng.size() != 4) in.Fail("rng is not four words");
        s.rng = Rng::FromState(state);
    }
    const json& ticks = in.Member(o, "ticks");
    // In::Int is limited to the range of int, so the 64-bit tick count is checked on its own.
    if (!ticks.is_number_integer() || ticks.get<long long>() < 0) in.Fail("ticks is not a count");
    else s.ticks = ticks.get<int64_t>();
    s.moves = in.Int(o, "moves", 0, kMaxScore);
    const json& scoring = in.Array(o, "scoring", 2);
    if (in.ok() && scoring.size() == 2) {
        s.scoring = {in.IntValue(scoring[0], 0, 1000, "scoring"), in.IntValue(scoring[1], 0, 1000, "scoring")};
    } else {
        in.Fail("scoring is not [per block, per removed cell]");
    }
    // An absent key is no failure, as StateToJson leaves it out for unassisted games. find gives
    // end() when o is not an object.
    if (const auto it = o.find("assisted"); it != o.end()) {
        if (it->is_boolean()) s.assisted = it->get<bool>();
        else in.Fail("assisted is not true or false");
    }
    if (!in.ok()) return std::nullopt;
    return s;
}

}  // namespace rules
