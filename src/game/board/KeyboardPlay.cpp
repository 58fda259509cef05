/*
 * Plays the board from the keyboard as a small state machine: Idle, Holding a tray piece, or
 * aiming an armed booster at a cell or a piece. Keys are taken at the start of a frame, after
 * BoardLive has confirmed that the board can be played, and LateUpdate then places the cursor
 * ring. slot_, row_ and col_ carry the choice between frames. A held piece goes back through
 * PutBack and an armed booster through Cancel; both end in Idle, so a new choice starts from
 * there.
 */
#include "game/board/KeyboardPlay.h"

#include <algorithm>
#include <cmath>

#include "common/framework/PopupManager.h"
#include "common/presentation/SoundManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/NoRoomPrompt.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/EventSystem.h"

using namespace platform;

namespace {
// Rows and columns alike; the clamping and the reading-order search below count on a board of 10
// by 10.
constexpr int kBoard = 10;

// Takes this frame's press of the first of `keys` there is.
KeyCode Take(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) {
        // Stops at the first hit, so presses of the keys after it in the list are not taken by
        // this call.
        if (Input::TakeKeyDown(key)) return key;
    }
    return KeyCode::None;
}

int SlotOfKey(KeyCode key) {
    switch (key) {
        case KeyCode::Digit1:
            return 0;
        case KeyCode::Digit2:
            return 1;
        case KeyCode::Digit3:
            return 2;
        default:
            return -1;
    }
}

// Where a piece's origin goes so that its anchor block sits on the cell (the piece at board scale,
// turned as it is).
Vector3 OriginOver(const Piece& piece, const BlockBoard& cell) {
    const float rot = piece.transform().rotationZ() * Mathf::Deg2Rad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const Vector3 o = piece.nearestBlockOffset;
    // Turns the anchor offset by the piece's rotation. An offset of (1, 0) on a piece turned by 90
    // degrees becomes (0, 1), so the origin goes one unit above the cell.
    return cell.transform().position() + Vector3{cs * o.x - sn * o.y, sn * o.x + cs * o.y, 0};
}
}  // namespace

BoardContainer* KeyboardPlay::Board() const { return context().play->GetCurrentBoard(); }

const rules::Game* KeyboardPlay::Rules() const { return context().game->RunningRules(); }

void KeyboardPlay::PlaySound(const char* id) const {
    if (context().sound) context().sound->Play(id);
}

void KeyboardPlay::Awake() {
    frameToken_ = gameObject().world().onFrameStart.Subscribe([this] { OnFrameStart(); });
}

void KeyboardPlay::OnDestroy() {
    // The subscription holds a bare this, so it must not outlive the component.
    gameObject().world().onFrameStart.Unsubscribe(frameToken_);
}

bool KeyboardPlay::BoardLive() const {
    const PlayManager& play = *context().play;
    BoardContainer* board = Board();
    if (!board || !play.IsPlayingGame() || !play.CanClickPiece()) return false;
    if (context().pieces->IsGameOverRunning() || !board->gameObject().activeInHierarchy()) {
        return false;
    }
    if (context().popups && context().popups->ActivePopupCount() > 0) return false;
    // Nothing of the interface (a dialog, a video) covers the board's middle.
    const Camera* camera = Camera::main();
    auto* events = UI::EventSystem::current();
    if (!camera || !events) return false;
    // The cell at row 5, column 5 stands for the whole board in the raycast.
    const BlockBoard* middle = board->GetBlockByXY(kBoard / 2, kBoard / 2);
    return middle &&
           !events->RaycastTop(camera->WorldToScreenPoint(middle->transform().position()).xy());
}

bool KeyboardPlay::TakesNavigation() const {
    const NoRoomPrompt* offer = context().pieces->noRoomPrompt.get();
    // While boosters are offered and none is armed, the arrows, Tab and Enter are left to the
    // prompt. Arming one leaves Idle, and the keys steer the board again.
    return BoardLive() && !(mode_ == Mode::Idle && offer && offer->IsOffering());
}

void KeyboardPlay::OnFrameStart() {
    if (!gameObject().activeInHierarchy()) return;
    // Idle without a key, there is nothing to check: whether the board is live asks a raycast.
    if (mode_ == Mode::Idle && !Input::anyKeyDown()) return;
    if (!BoardLive()) {
        // PutBack already ends in Idle, so the Cancel after it runs just for an armed booster.
        if (mode_ == Mode::Holding) PutBack();
        if (mode_ != Mode::Idle) Cancel();
        return;
    }
    // A finger or the mouse takes over: what the keyboard held goes back.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began &&
        mode_ != Mode::Idle) {
        if (mode_ == Mode::Holding) PutBack();
        Cancel();
        return;
    }
    // A piece is being dragged by pointer, and keys must not pick up a second one.
    if (context().play->IsDragging() && context().play->SelectedPiece()) return;
    HandleKeys();
}

void KeyboardPlay::HandleKeys() {
    if (!TakesNavigation()) {
        // The offer of boosters for want of room: their letters use them, Escape says no (as on
        // any prompt), and the focus ring has Tab, the arrows and Enter.
        HandleBoosterKeys();
        NoRoomPrompt* offer = context().pieces->noRoomPrompt.get();
        if (mode_ == Mode::Idle && offer && offer->IsOffering() && Input::TakeKeyDown(KeyCode::Escape)) {
            offer->Decline();
        }
        return;
    }
    if (const KeyCode key = Take({KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3});
        key != KeyCode::None) {
        // With a booster aimed at pieces, a digit moves the aim; otherwise it picks the piece up.
        if (mode_ == Mode::TargetPiece)
            ChooseSlot(SlotOfKey(key));
        else
            Pick(SlotOfKey(key));
    }
    if (Take({KeyCode::Tab}) != KeyCode::None) {
        if (mode_ == Mode::TargetPiece)
            ChooseSlot((slot_ + 1) % 3);
        else
            PickNext();
    }
    switch (Take({KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down})) {
        case KeyCode::Left:
            MoveBy(0, -1);
            break;
        case KeyCode::Right:
            MoveBy(0, 1);
            break;
        case KeyCode::Up:
            // Rows grow upwards from the floor, so Up adds one.
            MoveBy(1, 0);
            break;
        case KeyCode::Down:
            MoveBy(-1, 0);
            break;
        default:
            break;
    }
    HandleBoosterKeys();
    if (Take({KeyCode::Return, KeyCode::Space}) != KeyCode::None) {
        // Enter and Space finish whatever was begun: the held piece is dropped, or the armed
        // booster used on its target.
        if (mode_ == Mode::Holding)
            Drop();
        else if (mode_ != Mode::Idle)
            Apply();
    }
    // Escape is the back key unless there is something to put back or to cancel.
    if (mode_ != Mode::Idle && Input::TakeKeyDown(KeyCode::Escape)) {
        if (mode_ == Mode::Holding) PutBack();
        Cancel();
    }
    // The play screen's settings (pause, replay, the hint), as its gear button opens them.
    if (Take({KeyCode::S}) != KeyCode::None) {
        // Nothing may stay held or armed while the popup covers the board.
        if (mode_ == Mode::Holding) PutBack();
        if (mode_ != Mode::Idle) Cancel();
        context().popups->Show("settings");
    }
}

void KeyboardPlay::HandleBoosterKeys() {
    if (Take({KeyCode::H}) != KeyCode::None)
        ArmBooster(static_cast<int>(BoosterType::ONE_BLOCK_DESTROY));
    if (Take({KeyCode::U}) != KeyCode::None) ArmBooster(static_cast<int>(BoosterType::UNDO));
    if (const KeyCode key = Take({KeyCode::R, KeyCode::D}); key != KeyCode::None) {
        const BoosterType type =
            key == KeyCode::R ? BoosterType::ROTATE_BLOCK : BoosterType::REMOVE_BLOCK;
        BoosterManager* boosters = context().boosters;
        // A second press of the armed booster's letter applies it, as Enter does.
        if (mode_ == Mode::TargetPiece && boosters->GetBoosterType() == type)
            Apply();
        else
            ArmBooster(static_cast<int>(type));
    }
}

Piece* KeyboardPlay::PieceIn(int slot) const {
    // Lets callers pass slot_ while it is still -1.
    if (slot < 0 || slot > 2) return nullptr;
    return context().pieces->GetPiecesInGame()[static_cast<size_t>(slot)].get();
}

Piece* KeyboardPlay::Held() const {
    return mode_ == Mode::Holding ? PieceIn(slot_) : nullptr;
}

void KeyboardPlay::Pick(int slot) {
    Piece* piece = PieceIn(slot);
    // Checked before anything is put back, so a press for an empty or locked slot leaves the held
    // piece in hand.
    if (!piece || !piece->CanSelect) {
        PlaySound("block_miss");
        return;
    }
    if (mode_ == Mode::Holding && slot == slot_) return;
    // From here the earlier choice is given up, even if the new piece turns out to have no place.
    if (mode_ == Mode::Holding) PutBack();
    if (mode_ != Mode::Idle) Cancel();
    const rules::Game* game = Rules();
    std::vector<rules::Placement> found;
    // Asks for a single placement. It proves that the piece fits somewhere and gives the cell
    // where it is first held.
    if (!game || game->FitCount(slot, 1, &found) < 1) {
        PlaySound("block_miss");
        return;
    }
    PlaySound("block_selected");
    piece->SetSelected(true);
    slot_ = slot;
    mode_ = Mode::Holding;
    Hold(*piece, found[0].row, found[0].col);
}

void KeyboardPlay::PickNext() {
    for (int step = 1; step <= 3; ++step) {
        // From -1 the steps try 0, 1, 2; from slot 2 they try 0, 1, 2 as well, by wrapping. The
        // third step comes back to the current slot, which is skipped while its piece is held.
        const int slot = ((slot_ < 0 ? -1 : slot_) + step) % 3;
        Piece* piece = PieceIn(slot);
        if (piece && piece->CanSelect && (mode_ != Mode::Holding || slot != slot_)) {
            Pick(slot);
            return;
        }
    }
}

void KeyboardPlay::Hold(Piece& piece, int row, int col) {
    BoardContainer* board = Board();
    BlockBoard* cell = board ? board->GetBlockByXY(row, col) : nullptr;
    // Without a cell, row_ and col_ stay where they were, in step with the piece.
    if (!cell) return;
    row_ = row;
    col_ = col;
    piece.transform().SetPosition(OriginOver(piece, *cell));
}

void KeyboardPlay::MoveBy(int dRow, int dCol) {
    if (mode_ == Mode::TargetPiece) {
        // Adding 3 keeps the remainder positive: left from slot 0 is (0 + 3 - 1) % 3 = 2. Up and
        // Down do nothing here.
        if (dCol != 0) ChooseSlot((slot_ + 3 + dCol) % 3);
        return;
    }
    if (mode_ == Mode::Idle) return;
    // Limits the anchor block and not the whole piece, so other blocks may hang over the edge;
    // Drop finds out whether the place is good.
    const int row = std::clamp(row_ + dRow, 0, kBoard - 1);
    const int col = std::clamp(col_ + dCol, 0, kBoard - 1);
    if (Piece* piece = Held()) {
        Hold(*piece, row, col);
        return;
    }
    // Reached when aiming a booster at a cell: there is no piece to move, and ShowCursor draws the
    // ring from these two.
    row_ = row;
    col_ = col;
}

void KeyboardPlay::Drop() {
    Piece* piece = Held();
    if (!piece) return;
    // The held piece reaches board size first, so its anchor is over the chosen cell.
    Tweens::Kill(&piece->transform(), true);
    Hold(*piece, row_, col_);
    // Called by hand because CanPlacePiece is asked right after, before the piece's regular update
    // would see the new position.
    piece->Update();  // the preview of where it is now
    if (!piece->CanPlacePiece()) {
        PlaySound("block_miss");  // it stays held: the arrows can still find a place
        return;
    }
    // Set before the release, so Held() is already null while the drop is handled.
    mode_ = Mode::Idle;
    piece->SetSelected(false);
}

void KeyboardPlay::PutBack() {
    // Must be read before the mode changes, as Held() answers null outside Holding.
    Piece* piece = Held();
    mode_ = Mode::Idle;
    if (!piece) return;
    Tweens::Kill(&piece->transform(), true);
    piece->SetSelected(false, false);  // not a drop: it glides home
}

void KeyboardPlay::ArmBooster(int booster) {
    BoosterManager* boosters = context().boosters;
    if (mode_ == Mode::Holding) PutBack();
    if (mode_ != Mode::Idle) Cancel();
    boosters->OnEventUseBooster(booster);
    // Goes by what is armed afterwards and not by what was asked for. If the manager armed
    // nothing, or a booster without a target to aim at, the mode stays Idle.
    const BoosterType armed = boosters->GetBoosterType();
    if (armed == BoosterType::ONE_BLOCK_DESTROY) {
        mode_ = Mode::TargetCell;
        // The first block in reading order (top row first).
        const rules::Game* game = Rules();
        // The top left cell, kept if no block is found.
        row_ = kBoard - 1;
        col_ = 0;
        for (int index = 0; game && index < kBoard * kBoard; ++index) {
            // Index 0 is row 9, column 0 and index 13 is row 8, column 3, so the search runs left
            // to right from the top row down.
            const int row = kBoard - 1 - index / kBoard, col = index % kBoard;
            if (game->Occupied(rules::CellIndex(row, col))) {
                row_ = row;
                col_ = col;
                break;
            }
        }
    } else if (armed == BoosterType::ROTATE_BLOCK || armed == BoosterType::REMOVE_BLOCK) {
        mode_ = Mode::TargetPiece;
        // No slot may have been chosen yet, and -1 would not name one.
        slot_ = std::max(0, slot_);
        if (!PieceIn(slot_)) ChooseSlot((slot_ + 1) % 3);
    }
}

void KeyboardPlay::ChooseSlot(int slot) {
    // Starts with the wanted slot and wraps: asked for 2 when it is empty, it tries 0 and then 1.
    // If the tray is empty, slot_ is unchanged.
    for (int step = 0; step < 3; ++step) {
        const int s = (slot + step) % 3;
        if (PieceIn(s)) {
            slot_ = s;
            return;
        }
    }
}

void KeyboardPlay::Apply() {
    BoosterManager* boosters = context().boosters;
    bool used = false;
    if (mode_ == Mode::TargetCell) {
        BoardContainer* board = Board();
        // The manager decides whether the target suits the booster; a false answer leaves mode and
        // target as they are, ready for another try.
        used = board && boosters->ActiveEffectBooster(board->GetBlockByXY(row_, col_));
    } else if (mode_ == Mode::TargetPiece) {
        Piece* piece = PieceIn(slot_);
        used = piece && boosters->ActiveEffectBooster(piece);
    }
    if (!used) {
        PlaySound("block_miss");  // an empty cell: the booster stays armed
        return;
    }
    // Runs just after an effect that took hold. The mode is then set directly, since Cancel could
    // report a cancelled booster to the manager.
    boosters->CompleteUsedBooster();
    mode_ = Mode::Idle;
}

void KeyboardPlay::Cancel() {
    if (mode_ == Mode::TargetCell || mode_ == Mode::TargetPiece) {
        BoosterManager& boosters = *context().boosters;
        // A touch may already have used or cancelled the booster, and then there is nothing left
        // to call off. A held piece is not put back here: callers run PutBack first, or it would
        // stay selected with the mode Idle.
        if (boosters.GetBoosterType() != BoosterType::NONE) boosters.OnEventBoosterCancel();
    }
    mode_ = Mode::Idle;
}

void KeyboardPlay::LateUpdate() {
    // Drawn late in the frame, so the ring follows the positions and the mode this frame ended up
    // with.
    ShowCursor();
}

void KeyboardPlay::ShowCursor() {
    SpriteRenderer* ring = cursor.get();
    if (!ring) return;
    // The armed booster may have been used or cancelled by a touch meanwhile.
    if ((mode_ == Mode::TargetCell || mode_ == Mode::TargetPiece) &&
        context().boosters->GetBoosterType() == BoosterType::NONE) {
        mode_ = Mode::Idle;
    }
    // The piece can leave its slot by other means than the keyboard, and the mode must not outlast
    // it.
    if (mode_ == Mode::Holding && !Held()) mode_ = Mode::Idle;
    Transform& t = ring->transform();
    if (mode_ == Mode::TargetCell) {
        BoardContainer* board = Board();
        BlockBoard* cell = board ? board->GetBlockByXY(row_, col_) : nullptr;
        ring->gameObject().SetActive(cell != nullptr);
        if (cell) {
            t.SetPosition(cell->transform().position());
            t.SetLocalScale({1.15f, 1.15f, 1});
        }
        return;
    }
    // Null in Idle and Holding, so the ring is hidden there: a held piece shows its own place.
    Piece* piece = mode_ == Mode::TargetPiece ? PieceIn(slot_) : nullptr;
    ring->gameObject().SetActive(piece != nullptr);
    if (!piece || !piece->transform().parent()) return;
    // Around the tray slot: about three tray cells.
    const float slotScale = piece->transform().lossyScale().x;
    t.SetPosition(piece->transform().parent()->position());
    // Scales with the tray: a piece at scale 0.5 gets a ring of 1.7.
    t.SetLocalScale({slotScale * 3.4f, slotScale * 3.4f, 1});
}
