#pragma once

struct InterfaceContext;

// The effects of play: the pool keeper (EffectManager) and the templates it makes its objects
// from, set into the template holder: the burst of a cleared block, the floating score label and
// the time token. The bomb's template comes with the bomb mode.
class EffectsScene {
public:
    // World units.
    static constexpr float kScoreFontSize = 0.95f;
    static constexpr float kPraiseFontSize = 0.8f;
    // Heavier than the default body, so the fixed launch of the score label lifts it about two
    // cells before it drops away.
    static constexpr float kScoreMass = 1.5f;
    static constexpr float kScoreSeconds = 1.2f;
    static constexpr float kBurstSeconds = 0.8f;

    static void Build(InterfaceContext& context);
};
