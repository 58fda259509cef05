/*
 * Keeps the bomb pictures on the board in step with the bombs of the running rules game, which it
 * reads through a const pointer. Setup clears old pictures and shortly after RestoreBombs rebuilds
 * them from the rules' list; from then on ActionPlacePiece compares pictures and rules after a
 * placement and schedules ShowNewBombs for fresh bombs. Both ways of adding a bomb go through
 * TakeBomb, which ties bomb and cell together and hooks the bomb's removal to OnBombRemoved, so
 * that bombItems follows bombs that leave on their own.
 */
#include "game/modes/BombMode.h"

#include <algorithm>
#include <string>

#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/BombItem.h"
#include "game/modes/EffectManager.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::Timer;

GameManager* BombMode::Game() const { return context().game; }
PlayManager* BombMode::Play() const { return context().play; }
// Null when no game runs or when it is of another mode. Callers take null as nothing to show, so a
// timer that fires after a change of mode does no harm to another mode's board.
const rules::Game* BombMode::Rules() const {
    const rules::Game* game = Game()->RunningRules();
    return game && game->state().mode == GameMode::BOMB ? game : nullptr;
}
// While this holds, NextPiece answers false and ActionPlacePiece leaves the pictures alone.
bool BombMode::TutorialDue() const { return Game()->GetGameSetting().tutorialClassic; }

void BombMode::Start() {
    context().play->AddGameMode(this);
}

void BombMode::OnDestroy() {
    if (PlayManager::Exists()) PlayManager::Instance()->RemoveGameMode(this);
}

bool BombMode::NextPiece() const {
    return !TutorialDue();
}

void BombMode::VisibleObjs(bool visible) {
    for (auto& obj : objsUsedInMode) {
        if (obj) obj->SetActive(visible);
    }
}

void BombMode::Setup() {
    // ReturnHome comes first because it stops timers still pending from the last game and hides
    // the mode's objects; the two lines after it would be undone if they ran before it.
    ReturnHome();
    VisibleObjs(true);
    Timer::Schedule(*this, kRestoreDelay, [this] { RestoreBombs(); });
}

void BombMode::ReturnHome() {
    Timer::StopSchedule(*this);
    VisibleObjs(false);
    PutAwayBombs();
}

void BombMode::Reset() { PutAwayBombs(); }

void BombMode::CheatCommand() {
    // The rules decide when a bomb comes; a test reaches one by playing five placements.
    Log::Info("[BombMode] CheatCommand: bombs come every fifth placement");
}

// Finds a picture by the cell index stored in its bombDetail, not by its place in the list.
// ShowNewBombs uses it to avoid a second bomb on one cell.
BombItem* BombMode::BombOn(int cell) const {
    for (const Ref<BombItem>& ref : bombItems) {
        if (ref && ref->bombDetail.bombIndex == cell) return ref.get();
    }
    return nullptr;
}

void BombMode::ActionPlacePiece(const rules::Outcome& outcome) {
    const rules::Game* game = Rules();
    if (!game || TutorialDue()) return;
    // Defused bombs went with their blocks in the clearing pass; the others count down to where
    // the rules have them, and those the rules set off go off.
    const std::vector<Ref<BombItem>> shown = bombItems;
    // Walks a copy, since a bomb that leaves calls OnBombRemoved, which erases from bombItems and
    // would invalidate an iteration over the member itself.
    for (const Ref<BombItem>& ref : shown) {
        BombItem* bomb = ref.get();
        // A picture already at zero has gone off, and an inactive one is out of play; neither may
        // be counted down again.
        if (!bomb || !bomb->gameObject().activeSelf() || bomb->step <= 0) continue;
        const int cell = bomb->bombDetail.bombIndex;
        const auto& bombs = game->state().position.bombs;
        const auto live = std::find_if(bombs.begin(), bombs.end(), [cell](const rules::Bomb& b) { return b.cell == cell; });
        const bool blasted = std::find(outcome.bombsBlasted.begin(), outcome.bombsBlasted.end(), cell) != outcome.bombsBlasted.end();
        if (live != bombs.end()) {
            // Steps by the difference rather than by one, so a picture that lags catches up: shown
            // at 5 with the rules at 3, it counts down by 2. When both agree, nothing is called.
            if (live->steps < bomb->step) bomb->UpdateStepBomb(bomb->step - live->steps);
        } else if (blasted) {
            // The rules no longer list this bomb, so there is no count to compare with; taking off
            // all its remaining steps brings it to zero, where it goes off.
            bomb->UpdateStepBomb(bomb->step);
        }
    }
    if (!outcome.bombsPlaced.empty()) {
        const std::vector<rules::Bomb> fresh = outcome.bombsPlaced;
        // The list is captured by value because the outcome belongs to the caller and may be gone
        // when the timer fires.
        Timer::Schedule(*this, kPlaceDelay, [this, fresh] { ShowNewBombs(fresh); });
    }
}

void BombMode::ShowNewBombs(const std::vector<rules::Bomb>& bombs) {
    const rules::Game* game = Rules();
    PlayManager* play = Play();
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!game || !board) return;
    for (const rules::Bomb& b : bombs) {
        const auto& live = game->state().position.bombs;
        // An undo or a clear in the meantime may have taken it again.
        if (std::find(live.begin(), live.end(), b) == live.end() || BombOn(b.cell)) continue;
        BlockBoard* cell = board->CellAt(b.cell);
        // The cell is looked up before a bomb is taken, so an index without a cell does not use up
        // a bomb.
        BombItem* bomb = cell ? TakeBomb(cell) : nullptr;
        if (!bomb) continue;
        bomb->Setup(cell, b.steps, BombDetail{b.cell, b.steps});
        bombItems.emplace_back(bomb);
    }
}

void BombMode::RestoreBombs() {
    const rules::Game* game = Rules();
    PlayManager* play = Play();
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!game || !board) return;
    for (const rules::Bomb& b : game->state().position.bombs) {
        BlockBoard* cell = board->CellAt(b.cell);
        BombItem* bomb = cell ? TakeBomb(cell) : nullptr;
        if (!bomb) return;
        bombItems.emplace_back(bomb);
        bomb->Setup(cell, b.steps, BombDetail{b.cell, b.steps});
    }
    // A game stored just after a blast is still lost: its end starts again, without a second blast.
    if (game->state().lostToBomb) {
        GameManager* gm = Game();
        gm->EnableButtons(false);
        if (play) play->SetCanClickPiece(false);
        context().pieces->BeginEndSequence();
        Timer::Schedule(*this, BombItem::kGameOverDelay, [gm] { gm->GameOverProccess(); });
    }
}

// Takes a bomb from the effects manager, moves it onto the cell and links it there. Returns null
// when none is given. The caller still has to call Setup and add the bomb to bombItems.
BombItem* BombMode::TakeBomb(BlockBoard* cell) {
    BombItem* bomb = context().effects->RegisterBombItem<BombItem>();
    if (!bomb) return nullptr;
    bomb->transform().SetPosition(cell->transform().position());
    bomb->gameObject().SetName("Bomb_" + cell->gameObject().name());
    cell->SetBombItem(bomb);
    // The hook holds a Ref, not a bare this, so a bomb that outlives the mode finds it empty and
    // does nothing.
    Ref<BombMode> self(this);
    bomb->onRemoved = [self](BombItem& removed) {
        if (self) self->OnBombRemoved(removed);
    };
    return bomb;
}

void BombMode::OnBombRemoved(BombItem& bomb) {
    // Entries whose bomb no longer exists are swept out in the same pass.
    std::erase_if(bombItems, [&bomb](const Ref<BombItem>& ref) { return !ref || ref.get() == &bomb; });
}

void BombMode::PutAwayBombs() {
    for (auto& ref : bombItems) {
        BombItem* bomb = ref.get();
        if (!bomb) continue;
        // The link is cleared only if the cell still points to this bomb; the cell may have been
        // given another one since.
        if (BlockBoard* cell = bomb->blockBoard.get(); cell && cell->GetBombItem() == bomb)
            cell->SetBombItem(nullptr);
        // The hook goes before the bomb is switched off: a call to OnBombRemoved from here would
        // erase from bombItems while this loop is walking it.
        bomb->onRemoved = nullptr;
        bomb->gameObject().SetActive(false);
    }
    bombItems.clear();
}
