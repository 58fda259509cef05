/*
 * Repairs a record in place: entries that cannot stand are dropped, numbers out of range are
 * clamped. Cells and the bomb filter each mark the cells already seen in a bitset, so the first
 * mention of a cell wins.
 */
#include "game/modes/ResumeLimits.h"

#include <algorithm>
#include <bitset>

#include "game/flow/GameManager.h"
#include "game/flow/ScoreLimits.h"
#include "game/modes/DataMode.h"

// A board of another size stops the build here, instead of valid cells being dropped at run time.
static_assert(ResumeLimits::kCellCount == GameManager::BOARD_SIZE * GameManager::BOARD_SIZE);

void ResumeLimits::Clamp(DataMode& record) {
    record.currentScore = ScoreLimits::Clamp(record.currentScore);
    record.bestScore = ScoreLimits::Clamp(record.bestScore);
    for (DataPlacePiece& step : record.dataPlacePieces) {
        step.blocksShowIndex = Cells(step.blocksShowIndex);
        step.blocksHideIndex = Cells(step.blocksHideIndex);
    }
    record.blocksModeIndex = Cells(record.blocksModeIndex);

    std::bitset<kCellCount> bombed;
    std::erase_if(record.bombDetails, [&](const BombDetail& bomb) {
        // The range is tested first because bombIndex then indexes the bitset. Bombs on cells 7, 7
        // and 100 leave one, the first on 7.
        if (bomb.bombIndex < 0 || bomb.bombIndex >= kCellCount ||
            bombed[static_cast<size_t>(bomb.bombIndex)]) {
            return true;
        }
        bombed[static_cast<size_t>(bomb.bombIndex)] = true;
        return false;
    });
    for (BombDetail& bomb : record.bombDetails) {
        // A negative countdown becomes 0 and the bomb stays listed; ResumeRecord::Read takes such
        // a bomb as gone off.
        bomb.stepBomb = std::clamp(bomb.stepBomb, 0, GameManager::MAX_STEPS_BOMB_ITEM);
    }
    record.stepBomb = std::clamp(record.stepBomb, 0, GameManager::MAX_STEP_SHOW_BOMB);
}

// Keeps the order of the list: {5, 100, 5, 3} gives {5, 3}.
std::vector<int> ResumeLimits::Cells(const std::vector<int>& cells) {
    std::bitset<kCellCount> listed;
    std::vector<int> out;
    for (const int cell : cells) {
        if (cell < 0 || cell >= kCellCount || listed[static_cast<size_t>(cell)]) continue;
        listed[static_cast<size_t>(cell)] = true;
        out.push_back(cell);
    }
    return out;
}
