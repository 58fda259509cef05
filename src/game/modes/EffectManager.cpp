/*
 * Hands out effect objects, with a separate list and template for each kind, and plays a tinted
 * burst at a board cell. When there is no manager or no effect to be had, the burst is simply left
 * out.
 */
#include "game/modes/EffectManager.h"

#include "game/board/BlockBoard.h"

void EffectManager::BurstAt(const BlockBoard& cell) {
    EffectManager* effects = Exists() ? Instance() : nullptr;
    EffectObj* effect = effects ? effects->RegisterEffectDestroyBlock() : nullptr;
    if (!effect) return;
    if (cell.block) effect->SetTintFrom(*cell.block);
    const platform::Vector3 at = cell.transform().position();
    effect->transform().SetPosition({at.x, at.y, -2});  // in front of the board
    effect->Play();
}

EffectObj* EffectManager::RegisterEffectDestroyBlock() {
    // Templates() may be null, so the member's address is taken only after the check.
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
