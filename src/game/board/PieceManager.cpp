/*
 * Keeps three piece objects in step with the rules' tray and runs the checks that follow a change.
 * New deals and undo rebuild the pieces from the rules' state, while a refill moves the existing
 * ones along and adds one. A fit test then goes through the tray over several frames, updates the
 * one-placement hint and schedules the game-over check, which asks the rules, then the booster
 * prompt, and only then starts the end. One flag, shared by these steps and cleared by a new game,
 * a return home or a rescue, holds back a second end sequence.
 */
#include "game/board/PieceManager.h"

#include "common/presentation/SoundManager.h"
#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PlayManager.h"
#include "game/board/TemplatesManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/NoRoomPrompt.h"
#include "platform/engine/Tweens.h"

using namespace platform;
using Quillon::Common::Timer;

namespace {
constexpr float kShiftSeconds = 0.06f;
constexpr float kRefillSeconds = 0.1f;
constexpr float kTurnSeconds = 0.1f;
}  // namespace

const rules::Game* PieceManager::Rules() const { return context().game->RunningRules(); }

void PieceManager::Start() {
    GameManager& gm = *context().game;
    setupToken_ = gm.SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
    homeToken_ = gm.ReturnHome.Subscribe([this] { ReturnHome(); });
}

void PieceManager::OnDestroy() {
    // At shutdown the game manager may already be gone, and its events with it.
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

void PieceManager::SetupPlayGame() {
    gameOverRunning_ = false;
    if (noRoomPrompt) noRoomPrompt->Withdraw();
    // The templates must be in place before the pieces are created, since CreatePiece looks them
    // up by the slot's piece number.
    piecesContainer = context().templates->piecesClassicTemplates;
    CreateNewPieces();
}

void PieceManager::ReturnHome() {
    DestroyPiecesInGame();
    gameOverRunning_ = false;
    if (noRoomPrompt) noRoomPrompt->Withdraw();
}

// Order matters here: Setup records the current scale as the resting size and takes its picture
// from the context, so scaling and Connect come first.
Piece* PieceManager::RegisterPiece(const Prefab& pieceTemplate, GameObject* slot, int rotation) {
    GameObject* go = Instantiate(pieceTemplate, slot ? &slot->transform() : nullptr, true);
    if (!go) return nullptr;
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({scaleDefault, scaleDefault, scaleDefault});
    // One rotation step is a quarter turn clockwise, so rotation 3 gives -270 degrees, matching
    // three calls of RotatePiece.
    go->transform().SetRotationZ(-90.f * static_cast<float>(rotation));
    Piece* piece = go->GetComponent<Piece>();
    if (piece) {
        piece->Connect(context());
        piece->Setup(true);
    }
    go->SetActive(true);
    return piece;
}

Piece* PieceManager::CreatePiece(const rules::Slot& slot, GameObject* parent) {
    // A piece number outside the templates yields no piece, which the callers treat as an empty
    // slot.
    if (slot.piece < 0 || slot.piece >= static_cast<int>(piecesContainer.size())) return nullptr;
    return RegisterPiece(piecesContainer[static_cast<size_t>(slot.piece)], parent, slot.rotation);
}

void PieceManager::CreateNewPieces() {
    DestroyPiecesInGame();
    const rules::Game* game = Rules();
    countPieceOnBoard = 0;
    for (size_t i = 0; i < 3; ++i) {
        const rules::Slot slot = game ? game->state().position.tray[i] : rules::Slot{};
        Piece* piece = i < pointsPlaceBlock.size() ? CreatePiece(slot, pointsPlaceBlock[i].get()) : nullptr;
        if (!piece) {
            // Counts the slots left without a piece: a tray with only its middle slot empty ends
            // at 1.
            ++countPieceOnBoard;
            continue;
        }
        piece->PieceIndex = static_cast<int>(i);
        piecesInGame[i] = piece;
    }
}

// Does not destroy the piece; RemovePiece does that itself before calling. The slot is emptied by
// the piece's own index, before the shift below renumbers the others.
void PieceManager::PlacePieceSuccess(Piece* piece, const rules::Outcome& outcome) {
    context().play->SetIsDragging(false);
    if (piece && piece->PieceIndex >= 0 && piece->PieceIndex < 3) piecesInGame[static_cast<size_t>(piece->PieceIndex)].reset();
    ++countPieceOnBoard;
    if (outcome.refilled) {
        const int index = outcome.emptiedSlot;
        // Goes upward so that each target slot has just been vacated. With slot 0 emptied, piece 1
        // moves to 0 and piece 2 to 1, leaving 2 for the new piece; with slot 2 emptied nothing
        // shifts.
        for (int j = index + 1; j < 3; ++j) {
            Piece* moving = piecesInGame[static_cast<size_t>(j)].get();
            if (!moving) continue;
            moving->transform().SetParent(&pointsPlaceBlock[static_cast<size_t>(j - 1)]->transform(), true);
            moving->transform().SetLocalScale({scaleDefault, scaleDefault, scaleDefault});
            Tweens::Move(moving->transform(), {0, 0, 0}, kShiftSeconds);
            moving->PieceIndex = j - 1;
            piecesInGame[static_cast<size_t>(j - 1)] = moving;
            piecesInGame[static_cast<size_t>(j)].reset();
        }
        // The newcomer is created at the waiting place, then reparented to the last slot and
        // glided in, a little slower than the shift.
        if (Piece* fresh = CreatePiece(outcome.trayAfter[2], pointsPlaceNextBlock.get())) {
            fresh->transform().SetParent(&pointsPlaceBlock[2]->transform(), true);
            fresh->transform().SetLocalScale({scaleDefault, scaleDefault, scaleDefault});
            fresh->PieceIndex = 2;
            Tweens::Move(fresh->transform(), {0, 0, 0}, kRefillSeconds);
            piecesInGame[2] = fresh;
        }
        countPieceOnBoard = 0;
        CheckPieceCanPlaceBoard();
        return;
    }
    if (outcome.dealt) CreateNewPieces();
    // A move that clears starts no fit test here, unlike a refill, which starts one whatever it
    // cleared.
    if (!outcome.clear.any()) CheckPieceCanPlaceBoard();
}

void PieceManager::RotatePiece(Piece* piece) {
    if (!piece) return;
    Ref<Piece> ref(piece);
    // Turns only the picture; where the piece fits comes from the rules. The reference is checked
    // at the end because the piece may be destroyed during the turn.
    Tweens::RotateBy(piece->transform(), {0, 0, -90}, kTurnSeconds).OnComplete([this, ref] {
        if (!ref) return;
        CheckPieceCanPlaceBoard();
    });
}

void PieceManager::RemovePiece(Piece* piece, const rules::Outcome& outcome) {
    if (!piece) return;
    piece->DestroyPiece();
    PlacePieceSuccess(piece, outcome);
}

void PieceManager::DestroyPiecesInGame() {
    for (auto& slot : piecesInGame) {
        if (Piece* p = slot.get()) p->DestroyPiece();
        slot.reset();
    }
}

// Rebuilds from the rules' current state, so the rules must have stepped back first. It starts no
// fit test.
void PieceManager::Undo() { CreateNewPieces(); }

void PieceManager::CheckPieceCanPlaceBoard() { StartCoroutine(FitTest()); }

Routine PieceManager::FitTest() {
    // Counted while it runs, also when it is cut short (its frame then ends it).
    struct Running {
        // A count and not a flag, since tests can overlap: when one of two ends, the count is 1
        // and FitTestRunning stays true.
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(fitTests_);
    // With three pieces the waits add up to 0.06 + 3 × 0.02 = 0.12 seconds before the hint, and
    // the game-over check follows 0.3 seconds later. Empty slots add no wait.
    co_await WaitForSeconds(0.06f);
    for (size_t i = 0; i < piecesInGame.size(); ++i) {
        // Read afresh after each wait, as the tray may have changed in between.
        Piece* piece = piecesInGame[i].get();
        if (!piece) continue;
        // Two placements are enough to tell a single place from a choice.
        piece->CheckPieceCanPlaceBoard(2);
        co_await WaitForSeconds(0.02f);
    }
    CheckOnlyOnePlacement();
    CheckGameOver();
}

// Uses the CanSelect flags and placement lists left by the fit test, so it runs after the last
// piece has been tested.
void PieceManager::CheckOnlyOnePlacement() {
    int selectable = 0;
    for (auto& p : piecesInGame) selectable += (p && p->CanSelect) ? 1 : 0;
    Piece::CellList placement;
    bool found = false;
    // The hint needs a forced move: one piece with a single place gets none while another piece
    // can still be placed.
    if (selectable == 1) {
        for (auto& p : piecesInGame) {
            if (p && p->HasOnlyOneValidPlacement(&placement)) {
                found = true;
                break;
            }
        }
    }
    PlayManager* play = context().play;
    if (!play || !play->GetCurrentBoard()) return;
    // Sets each cell on or off, so a hint from an earlier test goes out when it no longer holds.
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
    // The rules are asked when the delay ends, not when it starts, so a move made meanwhile
    // counts.
    Timer::Schedule(*this, 0.3f, [this] {
        // The rules decide: the tray holds a piece and none fits (an empty tray awaits its deal).
        const rules::Game* game = Rules();
        if (!game || !game->Stuck()) {
            if (noRoomPrompt) noRoomPrompt->Withdraw();
            return;
        }
        // Comes before the offer, so no booster is offered once the end is under way.
        if (gameOverRunning_) return;
        // A booster that would make room is offered first; the player may still decline.
        if (noRoomPrompt && noRoomPrompt->Offer(*game)) return;
        TriggerGameOver();
    });
}

void PieceManager::TriggerGameOver() {
    // One end sequence at a time: overlapping fit tests may both find that nothing fits.
    if (gameOverRunning_) return;
    gameOverRunning_ = true;
    if (auto* sound = context().sound) sound->Play("gameOver");
    // Runs as the board's coroutine; the flag set above stays up after it starts.
    if (BoardContainer* board = context().play->GetCurrentBoard()) board->StartCoroutine(board->GameOver());
}
