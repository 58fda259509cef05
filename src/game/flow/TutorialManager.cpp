/*
 * Plays the scripted boards, one for each call of ActiveTutorialClassic, and turns the tutorial
 * into a normal game on the call after the last board. A step's Setup calls back into MoveHand,
 * which sets the two ends that Update then glides between. Going home rewinds to the first board.
 */
#include "game/flow/TutorialManager.h"

#include "game/board/PieceManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialBoardData.h"
#include "platform/engine/Time.h"

using namespace platform;

void TutorialManager::ShowHand(bool visible) {
    if (handObject) handObject->SetActive(visible);
}

void TutorialManager::ActiveTutorialClassic() {
    GameManager* gm = context().game;
    if (!gm) return;
    // The size is cast before the subtraction, so an empty list gives -1 and ends the tutorial at
    // once.
    if (classicIndex > static_cast<int>(tutorialBoardDatasClassic.size()) - 1) {
        gm->GetGameSetting().tutorialClassic = false;
        gm->SaveSetting();
        // From here it is a game like any other: stored from now on, with no steps to undo.
        gm->Execute(rules::EndTutorial{});
        if (PieceManager* dealer = context().pieces) {
            dealer->CreateNewPieces();
            dealer->CheckPieceCanPlaceBoard();
        }
        ShowHand(false);
        isUpdate = false;
        gm->EnableButtons(true);
        return;
    }
    ShowHand(true);
    gm->EnableButtons(false);
    if (TutorialBoardData* step = tutorialBoardDatasClassic[static_cast<size_t>(classicIndex)].get()) step->Setup();
    ++classicIndex;
    // This runs once per step, and a second subscription would call ReturnHome twice.
    if (!gm->ReturnHome.IsSubscribed(homeToken_)) {
        homeToken_ = gm->ReturnHome.Subscribe([this] { ReturnHome(); });
    }
}

void TutorialManager::FinishTutorialStep() { ShowHand(false); }

void TutorialManager::ReturnHome() {
    classicIndex = 0;
    ShowHand(false);
    isUpdate = false;
}

void TutorialManager::MoveHand(Vector3 start, Vector3 target) {
    if (handObject) handObject->transform().SetPosition(start);
    from = start;
    to = target;
    velocity = {};
    isUpdate = true;
}

void TutorialManager::Update() {
    if (!isUpdate || !handObject) return;
    Transform& hand = handObject->transform();
    hand.SetPosition(Mathf::SmoothDamp(hand.position(), to, velocity, smoothSpeed, Time::deltaTime()));
    // SmoothDamp slows as it nears the target, so within 0.5 counts as arrived and the glide
    // starts over.
    if (Vector3::Distance(hand.position(), to) < 0.5f) {
        hand.SetPosition(from);
        velocity = {};
    }
}

void TutorialManager::OnDestroy() {
    if (GameManager::Exists()) GameManager::Instance()->ReturnHome.Unsubscribe(homeToken_);
}
