#include "game/modes/BombMode.h"

#include <algorithm>
#include <string>

#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/BombItem.h"
#include "game/modes/EffectManager.h"
#include "platform/engine/Random.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::Timer;

namespace {
GameManager* Game() {
    return GameManager::Exists() ? GameManager::Instance() : nullptr;
}
PlayManager* Play() {
    return PlayManager::Exists() ? PlayManager::Instance() : nullptr;
}
DataMode* Record() {
    return Game() ? Game()->GetCurrentDataMode() : nullptr;
}
bool TutorialDue() {
    return Game() && Game()->GetGameSetting().tutorialClassic;
}
void Store() {
    if (GameManager* gm = Game()) gm->SaveDataMode();
}
bool CarriesLiveBomb(const BlockBoard* cell) {
    const BombItem* bomb = cell->GetBombItem();
    return bomb && bomb->gameObject().activeInHierarchy();
}
}  // namespace

void BombMode::Start() {
    if (PlayManager* play = PlayManager::Instance()) play->AddGameMode(this);
}

void BombMode::OnDestroy() {
    if (PlayManager* play = Play()) play->RemoveGameMode(this);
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
    ReturnHome();
    VisibleObjs(true);
    Timer::Schedule(*this, kRestoreDelay, [this] { RestoreBombs(); });
}

void BombMode::ReturnHome() {
    Timer::StopSchedule(*this);
    VisibleObjs(false);
    PutAwayBombs();
}

void BombMode::Reset() {
    countStep = 0;
    PutAwayBombs();
    if (DataMode* record = Record()) record->bombDetails.clear();
    Store();
}

void BombMode::CheatCommand() {
    countStep = GameManager::MAX_STEP_SHOW_BOMB;
    ActionPlacePiece();
}

int BombMode::IndexOf(const BombItem* bomb) const {
    for (size_t i = 0; i < bombItems.size(); ++i) {
        if (bombItems[i].get() == bomb) return static_cast<int>(i);
    }
    return -1;
}

void BombMode::ActionPlacePiece() {
    if (TutorialDue()) return;
    ++countStep;
    DataMode* record = Record();
    // A bomb put away without its record being dropped takes the record with it, so the two
    // lists stay parallel.
    for (size_t i = 0; i < bombItems.size();) {
        BombItem* bomb = bombItems[i].get();
        if (bomb && bomb->gameObject().activeSelf()) {
            ++i;
            continue;
        }
        bombItems.erase(bombItems.begin() + static_cast<std::ptrdiff_t>(i));
        if (record && i < record->bombDetails.size()) {
            record->bombDetails.erase(record->bombDetails.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const std::vector<Ref<BombItem>> counting = bombItems;
    for (const Ref<BombItem>& ref : counting) {
        const int index = IndexOf(ref.get());
        if (index < 0) continue;
        if (record && index < static_cast<int>(record->bombDetails.size())) {
            record->bombDetails[static_cast<size_t>(index)].stepBomb -= 1;
        }
        ref->UpdateStepBomb(1);
    }
    if (countStep >= GameManager::MAX_STEP_SHOW_BOMB)
        Timer::Schedule(*this, kPlaceDelay, [this] { PlaceNewBomb(); });
    if (record) record->stepBomb = countStep;
    Store();
}

void BombMode::PlaceNewBomb() {
    // An earlier pending placing may have put this count's bomb already.
    if (countStep < GameManager::MAX_STEP_SHOW_BOMB) return;
    PlayManager* play = Play();
    DataMode* record = Record();
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!board || !record) return;
    std::vector<BlockBoard*> candidates = board->BlocksHasChild();
    std::erase_if(candidates, CarriesLiveBomb);
    if (candidates.empty()) return;
    const int count = static_cast<int>(candidates.size());
    const int index = count == 1 ? 0 : Random::Range(0, count - 1);
    BlockBoard* cell = candidates[static_cast<size_t>(index)];
    BombItem* bomb = TakeBomb(cell);
    if (!bomb) return;
    BombDetail detail;
    detail.bombIndex = cell->blockIndex;
    detail.stepBomb = GameManager::MAX_STEPS_BOMB_ITEM;
    bomb->Setup(cell, GameManager::MAX_STEPS_BOMB_ITEM, detail);
    bombItems.emplace_back(bomb);
    countStep = 0;
    record->bombDetails.push_back(detail);
}

void BombMode::RestoreBombs() {
    PlayManager* play = Play();
    DataMode* record = Record();
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (!board || !record) return;
    for (size_t i = 0; i < record->bombDetails.size();) {
        const BombDetail detail = record->bombDetails[i];
        BlockBoard* cell = board->VisibleBlock(detail.bombIndex, true);
        if (!cell) {
            Log::Warning("Stored bomb on cell " + std::to_string(detail.bombIndex) +
                         " dropped: there is no such cell");
            record->bombDetails.erase(record->bombDetails.begin() + static_cast<std::ptrdiff_t>(i));
            Store();
            continue;
        }
        play->SetGrid(cell->x, cell->y, cell);
        auto& occupied = record->blocksModeIndex;
        if (std::find(occupied.begin(), occupied.end(), cell->blockIndex) == occupied.end()) {
            occupied.push_back(cell->blockIndex);
        }
        BombItem* bomb = TakeBomb(cell);
        if (!bomb) return;
        bombItems.emplace_back(bomb);
        bomb->Setup(cell, detail.stepBomb, detail);
        ++i;
    }
}

BombItem* BombMode::TakeBomb(BlockBoard* cell) {
    EffectManager* effects = EffectManager::Exists() ? EffectManager::Instance() : nullptr;
    BombItem* bomb = effects ? effects->RegisterBombItem<BombItem>() : nullptr;
    if (!bomb) return nullptr;
    bomb->transform().SetPosition(cell->transform().position());
    bomb->gameObject().SetName("Bomb_" + cell->gameObject().name());
    cell->SetBombItem(bomb);
    Ref<BombMode> self(this);
    bomb->onRemoved = [self](BombItem& removed) {
        if (self) self->OnBombRemoved(removed);
    };
    return bomb;
}

void BombMode::OnBombRemoved(BombItem& bomb) {
    const int index = IndexOf(&bomb);
    if (index < 0) return;
    bombItems.erase(bombItems.begin() + index);
    DataMode* record = Record();
    if (record && index < static_cast<int>(record->bombDetails.size())) {
        record->bombDetails.erase(record->bombDetails.begin() + index);
    }
    Store();
}

void BombMode::PutAwayBombs() {
    for (auto& ref : bombItems) {
        BombItem* bomb = ref.get();
        if (!bomb) continue;
        if (BlockBoard* cell = bomb->blockBoard.get(); cell && cell->GetBombItem() == bomb)
            cell->SetBombItem(nullptr);
        bomb->onRemoved = nullptr;
        bomb->gameObject().SetActive(false);
    }
    bombItems.clear();
}
