#pragma once
// The achievement list and its rows, and the notice of a new achievement to claim.
#include <memory>

struct InterfaceContext;
struct MetaArt;

class AchievementsUi {
  public:
    static void Build(InterfaceContext& context, const std::shared_ptr<MetaArt>& art);

  private:
    static void BuildListPopup(InterfaceContext& context, const std::shared_ptr<MetaArt>& art);
    static void BuildNewAchievementPopup(InterfaceContext& context);
};
