#include "game/board/PlayManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/presentation/SoundManager.h"
#include "common/presentation/Timer.h"
#include "common/services/LocalizationManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/EffectManager.h"
#include "game/modes/EffectObj.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::Timer;

namespace {
void PlaySound(const char* id) {
    if (auto* s = Quillon::Common::SoundManager::Instance()) s->Play(id);
}
DataMode* Record() { return GameManager::Instance() ? GameManager::Instance()->GetCurrentDataMode() : nullptr; }
bool TutorialDue() { return GameManager::Instance() && GameManager::Instance()->GetGameSetting().tutorialClassic; }
EffectObj* TakeDestroyEffect() {
    EffectManager* effects = EffectManager::Instance();
    return effects ? effects->RegisterEffectDestroyBlock() : nullptr;
}
// The burst takes the colour of the block it replaces and plays in front of the board.
void PlayDestroyEffect(EffectObj* effect, const BlockBoard& cell) {
    if (!effect) return;
    if (cell.block) effect->SetTintFrom(*cell.block);
    const Vector3 at = cell.transform().position();
    effect->transform().SetPosition({at.x, at.y, -2});
    effect->Play();
}
void SetChildText(Transform& parent, int child, const std::string& text) {
    Transform* t = parent.GetChild(child);
    TextMesh* mesh = t ? t->gameObject().GetComponent<TextMesh>() : nullptr;
    if (mesh) mesh->SetText(text);
}
// A touch that goes down on a cell or a piece while a booster is armed is meant for the booster:
// true when it was spent on it. Any other touch area disarms it and goes on as a normal touch.
bool ApplyArmedBooster(Collider2D& hit) {
    using Type = BoosterManager::BoosterType;
    BoosterManager* boosters = BoosterManager::Exists() ? BoosterManager::Instance() : nullptr;
    const Type armed = boosters ? boosters->GetBoosterType() : Type::NONE;
    if (armed == Type::NONE) return false;
    GameObject& target = hit.gameObject();
    if (target.CompareTag("Block") && (armed == Type::ONE_BLOCK_DESTROY || armed == Type::UNDO)) {
        if (boosters->ActiveEffectBooster(target.GetComponent<BlockBoard>()))
            boosters->CompleteUsedBooster();
        return true;
    }
    if (target.CompareTag("Piece") &&
        (armed == Type::ROTATE_BLOCK || armed == Type::REMOVE_BLOCK)) {
        Piece* piece = target.GetComponentInParent<Piece>();
        if (piece && boosters->ActiveEffectBooster(piece)) boosters->CompleteUsedBooster();
        return true;
    }
    boosters->OnEventBoosterCancel();
    return false;
}
}  // namespace

BlockBoard* PlayManager::GetGrid(int x, int y) const {
    if (x < 0 || y < 0 || x >= lengthX || y >= lengthY) return nullptr;
    const size_t i = static_cast<size_t>(x * lengthY + y);
    return i < grid_.size() ? grid_[i].get() : nullptr;
}

void PlayManager::SetGrid(int x, int y, BlockBoard* cell) {
    if (x < 0 || y < 0 || x >= lengthX || y >= lengthY) return;
    const size_t i = static_cast<size_t>(x * lengthY + y);
    if (i < grid_.size()) grid_[i] = cell;
}

int PlayManager::TotalLineDestroy() const {
    const int width = currentBoard ? currentBoard->GetWidth() : 10;
    return static_cast<int>(std::nearbyint(static_cast<double>(totalBlocksDestroy_) / width));
}

void PlayManager::AddGameMode(IGameMode* gameMode) { gameModes.push_back(gameMode); }
void PlayManager::RemoveGameMode(IGameMode* gameMode) {
    std::erase(gameModes, gameMode);
    if (currentGameMode_ == gameMode) currentGameMode_ = nullptr;
}

void PlayManager::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        setupToken_ = gm->SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
        homeToken_ = gm->ReturnHome.Subscribe([this] { ReturnHome(); });
    }
}

void PlayManager::OnDestroy() {
    if (GameManager::Exists()) {
        GameManager::Instance()->SetupPlayGame.Unsubscribe(setupToken_);
        GameManager::Instance()->ReturnHome.Unsubscribe(homeToken_);
    }
}

void PlayManager::SetupPlayGame() {
    isDragging_ = false;
    canClickPiece_ = true;
    isPlayingGame_ = true;
    lengthX = lengthY = 10;
    if (GameManager* gm = GameManager::Instance()) gm->SetCurrentBoardSize(10);
    grid_.assign(static_cast<size_t>(lengthX * lengthY), Ref<BlockBoard>());
    if (currentBoard) currentBoard->Reset();
    StartCoroutine(ResumeGame());
    currentGameMode_ = nullptr;
    const GameMode chosen = GameManager::Instance() ? GameManager::Instance()->GetGameMode() : GameMode::CLASSIC;
    for (IGameMode* mode : gameModes) {
        if (mode->GetGameMode() == chosen) {
            currentGameMode_ = mode;
            break;
        }
    }
    if (currentGameMode_) currentGameMode_->Setup();
}

void PlayManager::ReturnHome() {
    isPlayingGame_ = false;
    isDragging_ = false;
    selectedPiece_.reset();
    if (currentGameMode_) currentGameMode_->ReturnHome();
}

Routine PlayManager::ResumeGame() {
    co_await WaitForEndOfFrame();
    DataMode* record = Record();
    if (!record || !currentBoard) co_return;
    for (int index : record->blocksModeIndex) {
        if (BlockBoard* cell = currentBoard->VisibleBlock(index, true)) SetGrid(cell->x, cell->y, cell);
    }
}

void PlayManager::Update() { HandleTouch(); }

void PlayManager::PickUp(Piece* piece) {
    if (!piece->CanSelect) return;
    selectedPiece_ = piece;
    PlaySound("block_selected");
    piece->SetSelected(true);
    piece->SetSelectPosition(piece->transform().position());
}

void PlayManager::HandleTouch() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    world.z = 0;
    Collider2D* hit = Physics2D::OverlapPoint(world.xy(), 1 << 0);
    if (!canClickPiece_) return;
    const bool began = touch.phase == TouchPhase::Began;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A touch that began on a popup or a button belongs to the interface, not to the board.
    if (began) {
        auto* events = UI::EventSystem::current();
        touchOnUi_ = events && events->IsPointerOverGameObject();
    }
    if (touchOnUi_) {
        if (ended) touchOnUi_ = false;
        return;
    }
    auto pieceOf = [](Collider2D* c) -> Piece* {
        if (!c || !c->gameObject().CompareTag("Piece")) return nullptr;
        return c->gameObject().GetComponentInParent<Piece>();
    };
    if (began && hit && ApplyArmedBooster(*hit)) return;
    if (began) {
        isDragging_ = true;
        if (!selectedPiece_) {
            if (Piece* piece = pieceOf(hit)) PickUp(piece);
        }
    } else if (isDragging_ && !selectedPiece_) {
        if (Piece* piece = pieceOf(hit)) PickUp(piece);  // a finger sliding onto a piece takes it
    }
    if (isDragging_ && selectedPiece_) {
        selectedPiece_->transform().SetPosition(world);
        selectedPiece_->SetSelectPosition(world);
    }
    if (ended) {
        if (Piece* piece = selectedPiece_.get()) {
            selectedPiece_.reset();
            piece->SetSelected(false);
        }
        isDragging_ = false;
    }
}

void PlayManager::DestroyBlock(const std::vector<Ref<BlockBoard>>& cells, bool secondChance, bool updateAction) {
    std::vector<Ref<BlockBoard>> copy = cells;
    Timer::Schedule(*this, 0.02f, [this, copy, secondChance, updateAction] {
        RunClearing(copy, secondChance, updateAction);
    });
}

void PlayManager::RunClearing(const std::vector<Ref<BlockBoard>>& cells, bool secondChance, bool updateAction) {
    totalBlocksDestroy_ = static_cast<int>(cells.size());
    DataMode* record = Record();
    int count = 0;
    for (const auto& ref : cells) {
        BlockBoard* cell = ref.get();
        if (!cell || !cell->gameObject().activeInHierarchy()) continue;
        ++count;
        EffectObj* effect = TakeDestroyEffect();
        cell->DestroyAnimation(true);
        PlayDestroyEffect(effect, *cell);
        if (record) std::erase(record->blocksModeIndex, cell->blockIndex);
        SetGrid(cell->x, cell->y, nullptr);
    }
    if (!cells.empty()) {
        if (updateAction && currentGameMode_) currentGameMode_->ActionDestroyBlock();
        if (!secondChance) ShowScore(count);
        if (PieceManager* dealer = PieceManager::Instance()) dealer->CheckPieceCanPlaceBoard();
        PlaySound("destroy_square");
    }
    if (TutorialDue()) {
        if (PieceManager* dealer = PieceManager::Instance()) dealer->DestroyPiecesInGame();
        if (TutorialManager* tutorial = TutorialManager::Instance()) {
            tutorial->FinishTutorialStep();
            Timer::Schedule(*tutorial, 0.5f, [] {
                if (TutorialManager* t = TutorialManager::Instance()) t->ActiveTutorialClassic();
            });
        }
    }
    if (currentGameMode_) currentGameMode_->ActionPlacePiece();
    if (GameManager* gm = GameManager::Instance()) gm->SaveDataMode();
}

void PlayManager::ShowScore(int count) {
    EffectManager* effects = EffectManager::Instance();
    Rigidbody2D* label = effects ? effects->RegisterScoreTextEffect() : nullptr;
    const int k = std::min(2, TotalLineDestroy() - 1);
    static const char* kPraise[] = {"Good!", "Great!", "Excellent!"};
    static const char* kSound[] = {"good", "great", "ex"};
    const char* praise = nullptr;
    if (k >= 0 && k <= 2) {
        praise = kPraise[k];
        PlaySound(kSound[k]);
    } else {
        Log::Error("Invalid TotalLineDestroy " + std::to_string(TotalLineDestroy()));
    }
    if (label) {
        std::string praiseText;
        if (praise) {
            auto* localization = Quillon::Common::LocalizationManager::Instance();
            praiseText = localization ? localization->GetLocalizedText(praise) : praise;
        }
        SetChildText(label->transform(), 0, std::to_string(count).insert(0, "+"));
        SetChildText(label->transform(), 1, praiseText);
        label->transform().SetPosition(lastPiecePosition_);
        label->bodyType = RigidbodyType2D::Dynamic;
        label->gravityScale = 6;
        label->velocity = {0, 0};
        const float x = Random::Range(-2.f, 2.f);
        const float y = Random::Range(22.f, 23.f);
        label->AddForce({x, y}, ForceMode2D::Impulse);
    }
    if (GameManager* gm = GameManager::Instance()) gm->UpdateScore(count);
}

void PlayManager::DestroyOneBlock(BlockBoard* cell) {
    if (!cell || cell->CanPlace()) return;
    EffectObj* effect = TakeDestroyEffect();
    cell->DestroyAnimation(false);
    PlayDestroyEffect(effect, *cell);
    SetGrid(cell->x, cell->y, nullptr);
    if (GameManager* gm = GameManager::Instance()) gm->UpdateScore(gm->SCORE_DESTROY_ONE_BLOCK);
    blocksDestroy.emplace_back(cell);
    PlaySound("destroy_square");
}

void PlayManager::DestroyBlocksFall() {
    std::vector<Ref<BlockBoard>> rows;
    const int width = currentBoard ? currentBoard->GetWidth() : lengthX;
    for (int x = 0; x < width; ++x) {
        bool full = true;
        for (int y = 0; y < lengthY && full; ++y) full = GetGrid(x, y) != nullptr;
        if (!full) continue;
        for (int y = 0; y < lengthY; ++y) rows.emplace_back(GetGrid(x, y));
    }
    DestroyBlock(rows, false, false);
}

void PlayManager::DestroyBlockSecondChance() {
    Timer::Schedule(*this, 0.4f, [this] { isPlayingGame_ = true; });
    canClickPiece_ = true;
    if (GameManager* gm = GameManager::Instance()) gm->EnableButtons(true);
    if (PieceManager* dealer = PieceManager::Instance()) dealer->EndGameOverSequence();
    const int a = static_cast<int>(std::floor(lengthX * 0.25));
    std::vector<Ref<BlockBoard>> middle;
    for (int x = a; x <= lengthX - a - 1; ++x) {
        for (int y = 0; y < lengthY; ++y) {
            if (BlockBoard* cell = GetGrid(x, y)) middle.emplace_back(cell);
        }
    }
    DestroyBlock(middle, true, false);
    // With nothing to clear the clearing pass would not test the tray again, and greyed pieces
    // would leave the player stuck.
    if (middle.empty()) {
        if (PieceManager* dealer = PieceManager::Instance()) dealer->CheckPieceCanPlaceBoard();
    }
    if (currentBoard && SpriteManager::Instance()) currentBoard->RestoreBlockImages(SpriteManager::Instance()->Normal());
    if (currentGameMode_) currentGameMode_->Reset();
}

void PlayManager::SaveNewStepWhenUseBooster() {
    DataMode* record = Record();
    if (!record) return;
    DataPlacePiece step;
    for (auto& ref : blocksDestroy) {
        BlockBoard* cell = ref.get();
        if (!cell) continue;
        auto it = std::find(record->blocksModeIndex.begin(), record->blocksModeIndex.end(), cell->blockIndex);
        if (it == record->blocksModeIndex.end()) continue;
        record->blocksModeIndex.erase(it);
        step.blocksShowIndex.push_back(cell->blockIndex);
    }
    // The tray as it was, so that undoing the step gives back these pieces.
    if (PieceManager* dealer = PieceManager::Instance()) step.pieces = dealer->TrayIds();
    record->AddDataPlacePiece(step);
    if (GameManager* gm = GameManager::Instance()) gm->SaveDataMode();
    blocksDestroy.clear();
}

bool PlayManager::CanUndo() const {
    if (TutorialDue()) return false;
    const DataMode* record = Record();
    return record && !record->dataPlacePieces.empty();
}

void PlayManager::Undo() {
    if (!CanUndo() || !currentBoard) return;
    DataMode* record = Record();
    const DataPlacePiece step = record->dataPlacePieces.back();
    auto show = [&](int index) {
        if (BlockBoard* cell = currentBoard->VisibleBlock(index, true)) {
            record->blocksModeIndex.push_back(index);
            SetGrid(cell->x, cell->y, cell);
        }
    };
    auto hide = [&](int index) {
        if (BlockBoard* cell = currentBoard->VisibleBlock(index, false)) SetGrid(cell->x, cell->y, nullptr);
    };
    if (step.DestroyLine) {
        record->blocksModeIndex.clear();
        for (int index : step.blocksHideIndex) hide(index);
        for (int index : step.blocksShowIndex) show(index);
    } else if (step.blocksHideIndex.empty()) {
        for (int index : step.blocksShowIndex) show(index);  // a booster step: the removed cells return
    } else {
        for (int index : step.blocksHideIndex) {
            std::erase(record->blocksModeIndex, index);
            hide(index);
        }
    }
    if (PieceManager* dealer = PieceManager::Instance()) dealer->Undo(step.pieces);
    record->dataPlacePieces.pop_back();
    if (GameManager* gm = GameManager::Instance()) gm->SaveDataMode();
}

void PlayManager::ClearData() {
    if (currentGameMode_) currentGameMode_->Reset();
}
