/*
 * Shows the player what an armed booster can be used on. LateUpdate polls BoosterManager each
 * frame, changes the message when the armed type differs from shown_, refreshes the tray marks and
 * redraws the pulse of the blocks. The pulse is set by colour alone, and pulsing_ remembers which
 * cells to turn back to white.
 */
#include "game/modes/BoosterTargetHint.h"

#include <cmath>
#include <numbers>

#include "common/services/LocalizationManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PlayManager.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/NoRoomPrompt.h"
#include "platform/engine/Time.h"

using namespace platform;

namespace {
BoosterType Armed() {
    return BoosterManager::Exists() ? BoosterManager::Instance()->GetBoosterType()
                                    : BoosterType::NONE;
}
}  // namespace

const char* BoosterTargetHint::MessageKey(BoosterType armed) {
    switch (armed) {
        case BoosterType::ONE_BLOCK_DESTROY:
            return "Tap a block to smash it";
        case BoosterType::ROTATE_BLOCK:
            return "Tap a piece to rotate it";
        case BoosterType::REMOVE_BLOCK:
            return "Tap a piece to remove it";
        // Undo and no booster both end here, and the empty key makes ShowMessage hide the panel.
        default:
            return "";
    }
}

void BoosterTargetHint::LateUpdate() {
    const BoosterType armed = Armed();
    if (armed != shown_) ShowMessage(armed);
    // A turn or a removal changes the tray while its booster stays armed.
    if (BoosterManager::Exists()) BoosterManager::Instance()->ShowTrayMarks();
    PulseBlocks(armed == BoosterType::ONE_BLOCK_DESTROY);
}

void BoosterTargetHint::OnDisable() {
    StopPulse();
    // Forgetting the shown type makes the next LateUpdate show the message again if the booster is
    // still armed when the component returns.
    shown_ = BoosterType::NONE;
    if (panel) panel->SetActive(false);
}

void BoosterTargetHint::ShowMessage(BoosterType armed) {
    shown_ = armed;
    const std::string key = MessageKey(armed);
    if (panel) panel->SetActive(!key.empty());
    if (key.empty() || !message) return;
    const auto* localization = Quillon::Common::LocalizationManager::Instance();
    message->SetText(localization ? localization->GetLocalizedText(key) : key);
}

void BoosterTargetHint::PulseBlocks(bool hammer) {
    PlayManager* play = PlayManager::Exists() ? PlayManager::Instance() : nullptr;
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!hammer || !board) {
        StopPulse();
        return;
    }
    const NoRoomPrompt* prompt = noRoomPrompt.get();
    // Zero bits mean no restriction, not that no cell qualifies: the test in the loop then lets
    // each occupied cell through.
    const rules::Bits only =
        prompt && prompt->IsOffering() ? prompt->Help().hammerCells : rules::Bits{0};
    const float phase =
        0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * Time::time() / kPulseSeconds);
    // The phase runs from 0 to 1 and back in 0.9 seconds, so the level starts at 1, falls to 0.7
    // after 0.45 seconds and rises again.
    const float level = 1 - kPulseDepth * phase;
    // The list is rebuilt each frame. Whitening last frame's cells first means that one which no
    // longer qualifies does not stay dimmed.
    StopPulse();
    for (const Ref<BlockBoard>& cell : board->GetAllBlocks()) {
        if (!cell || cell->CanPlace() || !cell->BlockShown() || cell->Previewing() || !cell->block)
            continue;
        if (only && !rules::Has(only, cell->blockIndex)) continue;
        cell->block->SetColor({level, level, level, 1});
        pulsing_.push_back(cell);
    }
}

void BoosterTargetHint::StopPulse() {
    for (const Ref<BlockBoard>& cell : pulsing_) {
        // A cell showing a preview keeps its colour, which the preview now controls.
        if (cell && cell->block && !cell->Previewing()) cell->block->SetColor({1, 1, 1, 1});
    }
    pulsing_.clear();
}
