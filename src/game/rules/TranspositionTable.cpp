/*
 * Keeps search results in slots found by hashing and linear probing. An entry counts only if its
 * generation is the current one, so NewSearch empties the table by moving that number on. Find,
 * Store and Grow all reach entries through Slot, which needs a table that is not empty.
 */
#include "game/rules/TranspositionTable.h"

namespace rules {
namespace {
constexpr size_t kInitialEntries = size_t{1} << 14;
}  // namespace

uint64_t TranspositionTable::Hash(const Key& key) {
    uint64_t h = static_cast<uint64_t>(key.board) * 0x9e3779b97f4a7c15ull;
    h ^= static_cast<uint64_t>(key.board >> 64) + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
    h ^= key.rest * 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

void TranspositionTable::NewSearch() {
    if (entries_.empty()) entries_.resize(kInitialEntries);
    used_ = 0;
    if (++generation_ == 0) {  // after four billion searches: really clear once
        for (Entry& e : entries_) e.generation = 0;
        generation_ = 1;
    }
}

// Returns the entry with this key, or else the first free one. The probe ends because Store keeps
// at least half the entries free.
size_t TranspositionTable::Slot(const Key& key) const {
    const size_t mask = entries_.size() - 1;
    size_t i = Hash(key) & mask;
    while (entries_[i].generation == generation_ && !(entries_[i].key == key)) i = (i + 1) & mask;
    return i;
}

std::optional<int> TranspositionTable::Find(const Key& key) const {
    if (entries_.empty()) return std::nullopt;
    const Entry& e = entries_[Slot(key)];
    if (e.generation != generation_) return std::nullopt;
    return e.value;
}

void TranspositionTable::Store(const Key& key, int value) {
    if (entries_.empty()) NewSearch();
    // Grows before the table would pass half full: with 16384 entries, at the store that finds
    // 8192 used.
    if ((used_ + 1) * 2 > entries_.size()) Grow();
    Entry& e = entries_[Slot(key)];
    if (e.generation != generation_) ++used_;
    e = {key, value, generation_};
}

void TranspositionTable::Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(old.size() * 2, Entry{});
    const uint32_t live = generation_;
    // New entries carry generation 0, so restarting at 1 leaves them free until a live one is
    // copied in.
    generation_ = 1;
    used_ = 0;
    for (const Entry& e : old) {
        if (e.generation != live) continue;
        Entry& slot = entries_[Slot(e.key)];
        slot = {e.key, e.value, generation_};
        ++used_;
    }
}

}  // namespace rules
