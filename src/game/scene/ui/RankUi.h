#pragma once
// The rank popup: today / week / month tabs, the scrolling board, the player's own row pinned
// under it, and the indicator shown while the board loads.
#include <memory>

struct InterfaceContext;
struct MetaArt;

class RankUi {
  public:
    static void Build(InterfaceContext& context, const std::shared_ptr<MetaArt>& art);
};
