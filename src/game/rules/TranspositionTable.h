#pragma once
// The solver's memory of positions already searched: a board with the pieces still to place and
// the bombs still live, and the best that can follow from it. Open addressing over a power of two;
// a search starts a new generation instead of clearing, and the table grows rather than forgets,
// so every position of one search stays known to the next pass over the same tree.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/CellMask.h"

namespace rules {

class TranspositionTable {
  public:
    struct Key {
        Bits board = 0;
        uint32_t rest = 0;  // pieces to place and live bombs, packed by the solver
        bool operator==(const Key&) const = default;
    };

    void NewSearch();
    std::optional<int> Find(const Key& key) const;
    void Store(const Key& key, int value);
    size_t size() const { return used_; }

  private:
    struct Entry {
        Key key;
        int value = 0;
        uint32_t generation = 0;
    };
    static uint64_t Hash(const Key& key);
    size_t Slot(const Key& key) const;
    void Grow();

    std::vector<Entry> entries_;
    size_t used_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace rules
