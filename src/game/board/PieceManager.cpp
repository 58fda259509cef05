#include "game/board/PieceManager.h"

#include "common/presentation/SoundManager.h"
#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PlayManager.h"
#include "game/board/TemplatesManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/IGameMode.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tweens.h"

using namespace platform;
using Quillon::Common::Timer;

namespace {
DataMode* Record() { return GameManager::Instance() ? GameManager::Instance()->GetCurrentDataMode() : nullptr; }
bool TutorialDue() { return GameManager::Instance() && GameManager::Instance()->GetGameSetting().tutorialClassic; }
}  // namespace

void PieceManager::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        setupToken_ = gm->SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
        homeToken_ = gm->ReturnHome.Subscribe([this] { ReturnHome(); });
    }
}

void PieceManager::OnDestroy() {
    if (GameManager::Exists()) {
        GameManager::Instance()->SetupPlayGame.Unsubscribe(setupToken_);
        GameManager::Instance()->ReturnHome.Unsubscribe(homeToken_);
    }
}

std::array<int, 3> PieceManager::TrayIds() const {
    std::array<int, 3> ids{-1, -1, -1};
    for (size_t i = 0; i < 3; ++i) {
        if (Piece* p = piecesInGame[i].get()) ids[i] = p->pieceID;
    }
    return ids;
}

void PieceManager::SetSavedTray(int slot, int id) {
    if (DataMode* record = Record()) record->pieces[static_cast<size_t>(slot)] = id;
}

void PieceManager::SetupPlayGame() {
    gameOverRunning_ = false;
    if (TemplatesManager* templates = TemplatesManager::Instance()) {
        piecesContainer = templates->piecesClassicTemplates;
    }
    if (TutorialDue()) return;
    DataMode* record = Record();
    if (record && record->HasPieces()) CreateNewPieces(false, record->pieces);
    else CreateNewPieces(true, {0, 0, 0});
}

void PieceManager::ReturnHome() {
    DestroyPiecesInGame();
    gameOverRunning_ = false;
}

Piece* PieceManager::RegisterPiece(const Prefab& pieceTemplate, GameObject* slot, bool clone) {
    GameObject* go = Instantiate(pieceTemplate, slot ? &slot->transform() : nullptr, true);
    if (!go) return nullptr;
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({scaleDefault, scaleDefault, scaleDefault});
    Piece* piece = go->GetComponent<Piece>();
    if (piece) piece->Setup(!clone);
    go->SetActive(true);
    return piece;
}

Piece* PieceManager::CreatePieceWithClone(int templateNumber, GameObject* slot) {
    if (templateNumber < 0 || templateNumber >= static_cast<int>(piecesContainer.size())) return nullptr;
    const Prefab& prefab = piecesContainer[static_cast<size_t>(templateNumber)];
    Piece* piece = RegisterPiece(prefab, slot, false);
    if (!piece) return nullptr;
    piece->SetupPieceClone(RegisterPiece(prefab, nullptr, true));
    return piece;
}

void PieceManager::CreateNewPieces(bool random, std::array<int, 3> piecesID) {
    countPieceOnBoard = 0;
    const int templates = static_cast<int>(piecesContainer.size());
    for (int i = 0; i < 3; ++i) {
        const int id = random ? Random::Range(0, templates) : piecesID[static_cast<size_t>(i)];
        // An id outside the template list (a damaged save) leaves the slot empty like -1.
        if (id < 0 || id >= templates || static_cast<size_t>(i) >= pointsPlaceBlock.size()) {
            ++countPieceOnBoard;
            piecesInGame[static_cast<size_t>(i)].reset();
            SetSavedTray(i, -1);
            continue;
        }
        Piece* piece = CreatePieceWithClone(id, pointsPlaceBlock[static_cast<size_t>(i)].get());
        if (!piece) continue;
        piece->PieceIndex = i;
        piecesInGame[static_cast<size_t>(i)] = piece;
        SetSavedTray(i, piece->pieceID);
    }
}

void PieceManager::PlacePieceSuccess(Piece* piece, bool destroy) {
    if (!piece) return;
    const int index = piece->PieceIndex;
    if (PlayManager* play = PlayManager::Instance()) play->SetIsDragging(false);
    ++countPieceOnBoard;
    piecesInGame[static_cast<size_t>(index)].reset();
    SetSavedTray(index, -1);

    PlayManager* play = PlayManager::Instance();
    IGameMode* mode = play ? play->CurrentGameMode() : nullptr;
    if (mode && mode->NextPiece()) {
        for (int j = index + 1; j < 3; ++j) {
            Piece* moving = piecesInGame[static_cast<size_t>(j)].get();
            if (!moving) continue;
            moving->transform().SetParent(&pointsPlaceBlock[static_cast<size_t>(j - 1)]->transform(), true);
            moving->transform().SetLocalScale({scaleDefault, scaleDefault, scaleDefault});
            Tweens::Move(moving->transform(), {0, 0, 0}, 0.06f);
            moving->PieceIndex = j - 1;
            piecesInGame[static_cast<size_t>(j - 1)] = moving;
            piecesInGame[static_cast<size_t>(j)].reset();
        }
        const int id = Random::Range(0, static_cast<int>(piecesContainer.size()));
        if (Piece* fresh = CreatePieceWithClone(id, pointsPlaceNextBlock.get())) {
            fresh->transform().SetParent(&pointsPlaceBlock[2]->transform(), true);
            fresh->transform().SetLocalScale({scaleDefault, scaleDefault, scaleDefault});
            fresh->PieceIndex = 2;
            Tweens::Move(fresh->transform(), {0, 0, 0}, 0.1f);
            piecesInGame[2] = fresh;
        }
        const std::array<int, 3> ids = TrayIds();
        for (int i = 0; i < 3; ++i) SetSavedTray(i, ids[static_cast<size_t>(i)]);
        CheckPieceCanPlaceBoard();
        return;
    }
    if (countPieceOnBoard >= totalPieceOnBoard) {
        countPieceOnBoard = 0;
        CreateNewPieces(true, {0, 0, 0});
    }
    if (!destroy) CheckPieceCanPlaceBoard();
}

void PieceManager::RotatePiece(Piece* piece) {
    if (!piece) return;
    Ref<Piece> ref(piece);
    Tweens::RotateBy(piece->transform(), {0, 0, -90}, 0.1f).OnComplete([this, ref] {
        Piece* p = ref.get();
        if (!p) return;
        if (Piece* check = p->pieceCheckPlaceBoard.get()) check->transform().SetRotationZ(p->transform().rotationZ());
        CheckPieceCanPlaceBoard();
    });
}

void PieceManager::RemovePiece(Piece* piece) {
    if (!piece) return;
    piece->DestroyPiece();
    PlacePieceSuccess(piece, false);
}

void PieceManager::DestroyPiecesInGame() {
    for (auto& slot : piecesInGame) {
        if (Piece* p = slot.get()) p->DestroyPiece();
        slot.reset();
    }
}

void PieceManager::Undo(std::array<int, 3> pieces) {
    DestroyPiecesInGame();
    CreateNewPieces(false, pieces);
}

void PieceManager::CheckPieceCanPlaceBoard() { StartCoroutine(FitTest()); }

Routine PieceManager::FitTest() {
    co_await WaitForSeconds(0.06f);
    for (size_t i = 0; i < piecesInGame.size(); ++i) {
        Piece* piece = piecesInGame[i].get();
        if (!piece) continue;
        piece->CheckPieceCanPlaceBoard(2);
        co_await WaitForSeconds(0.02f);
    }
    CheckOnlyOnePlacement();
    CheckGameOver();
}

void PieceManager::CheckOnlyOnePlacement() {
    int selectable = 0;
    for (auto& p : piecesInGame) selectable += (p && p->CanSelect) ? 1 : 0;
    Piece::CellList placement;
    bool found = false;
    if (selectable == 1) {
        for (auto& p : piecesInGame) {
            if (p && p->HasOnlyOneValidPlacement(&placement)) {
                found = true;
                break;
            }
        }
    }
    PlayManager* play = PlayManager::Instance();
    if (!play || !play->GetCurrentBoard()) return;
    for (auto& cell : play->GetCurrentBoard()->GetBlocks()) {
        if (!cell) continue;
        bool on = false;
        if (found) {
            for (auto& c : placement) on = on || c.get() == cell.get();
        }
        cell->ShowNotify(on);
    }
}

void PieceManager::CheckGameOver() {
    Timer::Schedule(*this, 0.3f, [this] {
        bool anyPiece = false;
        for (auto& p : piecesInGame) {
            if (!p) continue;
            anyPiece = true;
            if (p->CanSelect) return;
        }
        if (!anyPiece) return;
        TriggerGameOver();
    });
}

void PieceManager::TriggerGameOver() {
    // One end sequence at a time: overlapping fit tests may both find that nothing fits.
    if (gameOverRunning_) return;
    gameOverRunning_ = true;
    if (auto* sound = Quillon::Common::SoundManager::Instance()) sound->Play("gameOver");
    if (PlayManager* play = PlayManager::Instance()) {
        if (BoardContainer* board = play->GetCurrentBoard()) board->StartCoroutine(board->GameOver());
    }
}
