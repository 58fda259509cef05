/*
 * Folds a game's state into one 64-bit number by feeding its fields, one after another, to a small
 * running hash. Board positions go through one shared helper, used for the current position and
 * again for each undo step. The order and width of the fields are part of the result, so moving
 * one changes the digest of an unchanged game.
 */
#include "game/rules/RulesHash.h"

#include <bit>
#include <cstring>

namespace rules {
namespace {
// FNV-1a over the values' bytes, least significant first, so that the digest is the same on
// every machine.
class Fnv {
  public:
    void Add(uint64_t value, int bytes = 8) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    // Through uint32_t, so that a negative value such as -1 adds exactly four bytes.
    void Int(int value) { Add(static_cast<uint32_t>(value), 4); }
    // The float's bits are hashed, not its value, so even the smallest difference in the bar
    // shows.
    void Float(float value) { Add(std::bit_cast<uint32_t>(value), 4); }
    void Cells(Bits cells) {
        Add(static_cast<uint64_t>(cells));
        Add(static_cast<uint64_t>(cells >> 64));
    }
    void Position(const rules::Position& p) {
        Cells(p.cells);
        for (int8_t c : p.colour) Add(static_cast<uint8_t>(c), 1);
        // The count goes in ahead of the bombs, marking where a list of varying length ends and
        // the tray begins.
        Int(static_cast<int>(p.bombs.size()));
        for (const Bomb& b : p.bombs) {
            Int(b.cell);
            Int(b.steps);
        }
        for (const Slot& s : p.tray) {
            Int(s.piece);
            Int(s.rotation);
        }
        Int(p.bombCounter);
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};
}  // namespace

uint64_t HashState(const GameState& s) {
    Fnv f;
    f.Int(static_cast<int>(s.mode));
    f.Int(s.tutorial);
    f.Position(s.position);
    f.Int(s.score);
    f.Int(s.best);
    f.Float(s.bar.level);
    f.Int(s.bar.draining);
    f.Int(s.bar.filling);
    f.Float(s.bar.fillFrom);
    f.Float(s.bar.fillTo);
    f.Float(s.bar.fillElapsed);
    f.Int(s.freeReviveUsed);
    f.Int(s.secondChanceUsed);
    f.Int(s.lostToBomb);
    f.Int(static_cast<int>(s.undo.size()));
    for (const UndoStep& u : s.undo) {
        f.Int(static_cast<int>(u.kind));
        f.Position(u.before);
        f.Cells(u.placed);
        f.Cells(u.removed);
        f.Int(u.destroyLine);
    }
    for (uint64_t w : s.rng.state()) f.Add(w);
    f.Add(static_cast<uint64_t>(s.ticks));
    f.Int(s.moves);
    f.Int(s.scoring.perBlock);
    f.Int(s.scoring.perRemovedCell);
    if (s.assisted) f.Int(0x61737374);  // "asst"; an unassisted game keeps the digest it always had
    return f.value();
}

}  // namespace rules
