#include "game/modes/EffectManager.h"

EffectObj* EffectManager::RegisterEffectDestroyBlock() {
    return Take<EffectObj>(destroyBlocks,
                           Templates() ? &Templates()->effDestroyBlockTemplate : nullptr);
}

platform::Rigidbody2D* EffectManager::RegisterScoreTextEffect() {
    return Take<platform::Rigidbody2D>(scoresTextEffect,
                                       Templates() ? &Templates()->scoreTextEffect : nullptr);
}

EffectObj* EffectManager::RegisterEffectTime() {
    return Take<EffectObj>(effectsTime, Templates() ? &Templates()->effectTime : nullptr);
}
