#pragma once
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/modes/BoosterType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class BlockBoard;
class NoRoomPrompt;

// While a booster waits for its target, says what to tap above the board; with the hammer armed
// the blocks it can take pulse gently (only those that make room, when the board is stuck).
class BoosterTargetHint : public Quillon::Common::ComponentBase {
  public:
    static constexpr float kPulseSeconds = 0.9f;
    static constexpr float kPulseDepth = 0.3f;  // how far a pulsing block dims

    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::UI::Text> message;
    platform::Ref<NoRoomPrompt> noRoomPrompt;  // may be none

    // The line shown for the armed kind: "" when it needs no target.
    static const char* MessageKey(BoosterType armed);
    // The cells pulsing now.
    const std::vector<platform::Ref<BlockBoard>>& Pulsing() const { return pulsing_; }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void ShowMessage(BoosterType armed);
    void PulseBlocks(bool hammer);
    void StopPulse();

    BoosterType shown_ = BoosterType::NONE;
    std::vector<platform::Ref<BlockBoard>> pulsing_;
};
