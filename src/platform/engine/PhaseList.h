#pragma once
// The components one step of the frame visits (those to start, to update, with routines), kept in
// creation order as they join and leave, so a frame walks them instead of every component.
// A walk behaves as one over all components in creation order would: members that join after
// the one being visited are reached in the same walk, members that leave are not, and none is
// visited twice.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class PhaseList {
  public:
    // `order` is the component's creation number; joining twice or leaving unjoined does nothing.
    void Add(Component* c, uint64_t order);
    void Remove(Component* c, uint64_t order);
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

    template <class F>
    void ForEach(F&& visit) {
        size_t i = 0;
        while (i < items_.size()) {
            const Item item = items_[i];
            const uint64_t version = version_;
            visit(item.component);
            i = version == version_ ? i + 1 : UpperBound(item.order);
        }
    }

  private:
    struct Item {
        uint64_t order;
        Component* component;
    };
    size_t LowerBound(uint64_t order) const;
    size_t UpperBound(uint64_t order) const;

    std::vector<Item> items_;
    uint64_t version_ = 0;
};

}  // namespace platform
