#pragma once
// The profile popup: the best score, the week / month / year tabs and the score chart with the
// parts it makes while shown.
#include <memory>

struct InterfaceContext;
struct MetaArt;

class ProfileUi {
  public:
    static void Build(InterfaceContext& context, const std::shared_ptr<MetaArt>& art);
};
