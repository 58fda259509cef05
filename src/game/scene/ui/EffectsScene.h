#pragma once
#include "game/scene/BoardBuilder.h"

struct InterfaceContext;

// The effects of play: the pool keeper (EffectManager) and the templates it makes its objects
// from, set into the template holder: the burst of a cleared block, the floating score label and
// the time token. The bomb's template comes with the bomb mode.
class EffectsScene {
  public:
    // World units.
    static constexpr float kScoreFontSize = 0.95f;
    static constexpr float kPraiseFontSize = 0.8f;
    // A little heavier than the default body: the fixed launch then lifts the score label about
    // three cells above the drop, where it hangs a moment before it falls away.
    static constexpr float kScoreMass = 1.25f;
    static constexpr float kScoreSeconds = 1.2f;
    // Where the flying score fades out as it falls: a little above the board's bottom edge.
    static constexpr float kScoreFloorY = BoardBuilder::kBoardCentreY - 5 + 0.4f;
    static constexpr float kBurstSeconds = 0.8f;

    static void Build(InterfaceContext& context);
};
