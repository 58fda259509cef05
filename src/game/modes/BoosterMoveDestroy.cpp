/*
 * Moves a destroyer across the board and takes out the blocks it runs into. Move places it and
 * starts the flight, Update carries it on each frame, and the trigger callback asks the rules for
 * each occupied cell before the block is destroyed on screen.
 */
#include "game/modes/BoosterMoveDestroy.h"

#include "common/presentation/Timer.h"
#include "game/board/BlockBoard.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Time.h"

using namespace platform;

void BoosterMoveDestroy::Awake() {
    if (!body2D) body2D = GetComponent<Rigidbody2D>();
}

void BoosterMoveDestroy::OnEnable() {
    // The one place that ends a flight: an object switched off and on again waits for the next
    // Move.
    moving_ = false;
}

void BoosterMoveDestroy::Move(Vector3 position) {
    transform().SetPosition(position);
    moving_ = true;
    // The tray is checked once, 0.8 seconds after the start, not after each block. The callback
    // captures nothing and looks the piece manager up when it fires.
    Quillon::Common::Timer::Schedule(*this, kStepDelay, [] {
        if (PieceManager::Exists()) PieceManager::Instance()->CheckPieceCanPlaceBoard();
    });
}

void BoosterMoveDestroy::Update() {
    if (!moving_) return;
    const Vector3 axis =
        transform().TransformVector(horizontal ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    const float length = axis.Magnitude();
    if (length <= 0) return;
    // Dividing by the length keeps the object's scale out of the speed: at speed 4 and a frame of
    // 0.02 seconds it moves 0.08 units, whether the axis measures 1 or 2.
    transform().SetPosition(transform().position() + axis * (speed * Time::deltaTime() / length));
}

void BoosterMoveDestroy::OnTriggerEnter2D(Collider2D& other) {
    if (!moving_) return;
    BlockBoard* cell = other.gameObject().GetComponent<BlockBoard>();
    if (!cell || cell->CanPlace() || !PlayManager::Exists() || !GameManager::Exists()) return;
    // Each block it takes is a removal of the rules, and so a step that can be undone.
    const rules::Outcome out =
        GameManager::Instance()->Execute(rules::UseBooster{BoosterType::ONE_BLOCK_DESTROY, cell->blockIndex});
    if (out.applied) PlayManager::Instance()->DestroyOneBlock(cell);
}
