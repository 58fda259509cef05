#pragma once
// The meta-game in the scene: the achievement, profile and rank managers, their popups (built by
// AchievementsUi, ProfileUi and RankUi), the home screen's trophy and chart buttons brought to
// life, the hidden test mode and its touch marker.
#include "platform/engine/GameObject.h"

struct InterfaceContext;

class MetaUi {
  public:
    // After the home screen and the game-over popup exist.
    static void Build(InterfaceContext& context);

  private:
    static void BuildManagers(InterfaceContext& context);
    static void BuildHomeButtons(InterfaceContext& context);
    static void BuildTouchMarker(InterfaceContext& context);
};
