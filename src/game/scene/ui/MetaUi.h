#pragma once
// The meta-game in the scene: the achievement, profile and rank managers and their popups, the
// home screen's trophy and chart buttons brought to life, the hidden test mode and its touch
// marker.
#include <memory>

#include "platform/engine/GameObject.h"

struct InterfaceContext;
struct MetaArt;

class MetaUi {
  public:
    // After the home screen and the game-over popup exist.
    static void Build(InterfaceContext& context);

  private:
    static void BuildManagers(InterfaceContext& context);
    static void BuildAchievementPopup(InterfaceContext& context,
                                      const std::shared_ptr<MetaArt>& art);
    static void BuildNewAchievementPopup(InterfaceContext& context);
    static void BuildProfilePopup(InterfaceContext& context, const std::shared_ptr<MetaArt>& art);
    static void BuildRankPopup(InterfaceContext& context, const std::shared_ptr<MetaArt>& art);
    static void BuildHomeButtons(InterfaceContext& context);
    static void BuildTouchMarker(InterfaceContext& context);
};
