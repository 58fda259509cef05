#pragma once
#include <functional>

#include "common/framework/ComponentBase.h"
#include "game/modes/BombDetail.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextMesh.h"

class BlockBoard;

// The picture of a bomb of the rules lying on an occupied cell: its count of placements left, a
// warning near the end, and at zero the blast of its block and the start of the end of the game.
// A bomb whose block goes first is defused.
class BombItem : public Quillon::Common::ComponentBase {
  public:
    static constexpr int kWarningSteps = 3;
    static constexpr float kGameOverDelay = 0.7f;
    static constexpr float kRemoveDelay = 1.5f;

    platform::Ref<platform::GameObject> bugStandObj;  // the bomb's body
    platform::Ref<platform::ParticleSystem> eff_warning;
    platform::Ref<platform::TextMesh> stepText;
    // The count's colour, and its colour once the warning shows (scene data).
    platform::Color stepColor = platform::Color::white();
    platform::Color stepWarningColor = platform::Color::white();
    platform::Ref<BlockBoard> blockBoard;
    int step = 0;
    int stepWarning = kWarningSteps;
    BombDetail bombDetail;
    bool destroy = false;  // the last removal of the block under it was a line clear
    // The bomb mode's hook: called when the bomb goes back to the pool, to drop it from its list.
    std::function<void(BombItem&)> onRemoved;

    bool IsWarning() const;
    void Setup(BlockBoard* blockBoard, int step, BombDetail bombDetail);
    // Counts down by `value`; at zero the bomb goes off (the rules have already taken its cell).
    void UpdateStepBomb(int value);
    void DestroyBomb(bool destroy);
    void RemoveBomb();

  private:
    void GoOff();
};
