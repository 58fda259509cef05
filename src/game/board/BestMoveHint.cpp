/*
 * Compares the digest of the running game with the one last asked about on each Update, and posts
 * a solver job when they differ. The job carries its own copy of the state and the digest, so
 * Answer can tell whether the game has moved on before showing the first step of the line. asking_
 * keeps a second job from being posted while one is out.
 */
#include "game/board/BestMoveHint.h"

#include "common/framework/PopupManager.h"
#include "game/board/GhostLine.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/GameReview.h"
#include "game/rules/RulesHash.h"
#include "game/rules/Solver.h"
#include "platform/services/Preferences.h"

bool BestMoveHint::Enabled() {
    return platform::Preferences::Instance().GetInt(kKey, 0) != 0;
}

void BestMoveHint::SetEnabled(bool enabled) {
    platform::Preferences::Instance().SetInt(kKey, enabled ? 1 : 0);
}

bool BestMoveHint::Wanted() const {
    if (!Enabled() || !GameManager::Exists() || !PlayManager::Exists()) return false;
    const PlayManager* play = PlayManager::Instance();
    const rules::Game* game = GameManager::Instance()->RunningRules();
    if (!game || game->state().tutorial || game->Lost() || !play->IsPlayingGame() ||
        play->Presenting())
        return false;
    if (PieceManager::Exists() && PieceManager::Instance()->IsGameOverRunning()) return false;
    using Quillon::Common::PopupManager;
    return !PopupManager::Exists() || PopupManager::Instance()->ActivePopupCount() == 0;
}

void BestMoveHint::Update() {
    if (!Wanted()) {
        Clear();
        return;
    }
    const uint64_t hash = rules::HashState(GameManager::Instance()->RunningRules()->state());
    if (hash == askedFor_) return;
    if (shown_ && ghosts) ghosts->Hide();  // the answer was for a game that has moved on
    shown_ = false;
    // With a job still out, the new state waits: Answer finds the digests unequal and zeroes
    // askedFor_, and the next Update asks again.
    if (!asking_) Ask(hash);
}

void BestMoveHint::Ask(uint64_t hash) {
    GameManager* gm = GameManager::Instance();
    if (!review) return;
    if (!solver_) solver_ = std::make_shared<rules::Solver>(gm->Catalog());
    askedFor_ = hash;
    asking_ = true;
    review->Worker().Post([self = platform::Ref<BestMoveHint>(this), solver = solver_,
                           state = gm->RunningRules()->state(),
                           hash](const std::atomic<bool>&) -> SolverWorker::Finish {
        const rules::SolverLine line = solver->Solve(state);
        return [self, line, hash] {
            if (self) self->Answer(line, hash);
        };
    });
}

void BestMoveHint::Answer(const rules::SolverLine& line, uint64_t hash) {
    // Cleared before the checks, so a dropped answer also makes way for the next job.
    asking_ = false;
    GameManager* gm = GameManager::Instance();
    const rules::Game* game = gm ? gm->RunningRules() : nullptr;
    if (!Wanted() || !game || rules::HashState(game->state()) != hash) {
        askedFor_ = 0;  // ask again about the game as it is now
        return;
    }
    // An empty line leaves askedFor_ alone, so the same state is not solved again on each frame.
    if (line.count == 0 || !ghosts) return;
    ghosts->Show({{line.steps[0].piece, line.steps[0].cells}}, false);
    shown_ = true;
    gm->MarkAssisted();
    // Otherwise the next Update would take the new digest for a move, hide the ghost and solve
    // again.
    askedFor_ = rules::HashState(game->state());  // the Assist action changed the digest
}

void BestMoveHint::Clear() {
    if (shown_ && ghosts) ghosts->Hide();
    shown_ = false;
    // Makes the next wanted Update ask anew, even if the game is unchanged; asking_ stays, as a
    // job may still be out.
    askedFor_ = 0;
}
