/*
 * Keeps items_ sorted by order, each order at most once, using binary searches. Add and Remove
 * raise version_ only when the list really changes, which tells ForEach that its index may be
 * stale.
 */
#include "platform/engine/PhaseList.h"

#include <algorithm>

namespace platform {

size_t PhaseList::LowerBound(uint64_t order) const {
    auto at = std::lower_bound(items_.begin(), items_.end(), order,
                               [](const Item& item, uint64_t o) { return item.order < o; });
    return static_cast<size_t>(at - items_.begin());
}

// ForEach resumes here after a change. If 5 leaves {3, 5, 8} during its own visit, this returns
// index 1, which is 8; stepping to index 2 would skip it.
size_t PhaseList::UpperBound(uint64_t order) const {
    auto at = std::upper_bound(items_.begin(), items_.end(), order,
                               [](uint64_t o, const Item& item) { return o < item.order; });
    return static_cast<size_t>(at - items_.begin());
}

void PhaseList::Add(Component* c, uint64_t order) {
    const size_t at = LowerBound(order);
    if (at < items_.size() && items_[at].order == order) return;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{order, c});
    ++version_;
}

void PhaseList::Remove(Component* c, uint64_t order) {
    const size_t at = LowerBound(order);
    if (at >= items_.size() || items_[at].component != c) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    ++version_;
}

}  // namespace platform
