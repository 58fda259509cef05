#include "game/scene/automation/StateHash.h"

#include "game/flow/GameManager.h"
#include "game/rules/RulesHash.h"
#include "game/scene/GameScene.h"

uint64_t StateHash::Compute(GameScene& scene) {
    GameManager* gm = scene.gameManager.get();
    if (!gm) return 0;
    const rules::Game* game = gm->RunningRules();
    uint64_t hash = game ? rules::HashState(game->state()) : 0xcbf29ce484222325ull;
    // Mix in what lies outside the rules' game, FNV-1a style, least significant byte first.
    for (int value : {static_cast<int>(gm->GetGameMode()), gm->GameCount(), gm->CurrentScore(), gm->BestScore()}) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (static_cast<uint32_t>(value) >> (8 * i)) & 0xff;
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}
