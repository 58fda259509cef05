#pragma once
#include <functional>

#include "common/framework/ComponentBase.h"
#include "game/modes/BombDetail.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextMesh.h"

class BlockBoard;

// A bomb lying on an occupied cell: it counts the placements it has left, warns near the end and
// at zero destroys its block and starts the end of the game. Removing the block first defuses it.
class BombItem : public Quillon::Common::ComponentBase {
  public:
    static constexpr int kWarningSteps = 3;
    static constexpr float kGameOverDelay = 0.7f;
    static constexpr float kRemoveDelay = 1.5f;

    platform::Ref<platform::GameObject> bugStandObj;  // the bomb's body
    platform::Ref<platform::ParticleSystem> eff_warning;
    platform::Ref<platform::TextMesh> stepText;
    platform::Ref<BlockBoard> blockBoard;
    int step = 0;
    int stepWarning = kWarningSteps;
    BombDetail bombDetail;
    bool destroy = false;  // the last removal of the block under it was a line clear
    // The bomb mode's hook: called when the bomb goes back to the pool, to drop it and its record.
    std::function<void(BombItem&)> onRemoved;

    bool IsWarning() const;
    void Setup(BlockBoard* blockBoard, int step, BombDetail bombDetail);
    void UpdateStepBomb(int value);
    void DestroyBomb(bool destroy);
    void RemoveBomb();

  private:
    void GoOff();
};
