/*
 * Holds how far the tutorial has come and the state of the hand's glide, which repeats for as long
 * as isUpdate is set.
 */
#pragma once
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class TutorialBoardData;

// Leads a first-time player through scripted boards with a gliding hand, then lets them play on.
class TutorialManager : public Quillon::Common::SingletonComponent<TutorialManager>, public UsesGameContext {
public:
    platform::Ref<platform::GameObject> handObject;
    platform::Vector3 from;
    platform::Vector3 to;
    bool isUpdate = false;
    // The smoothing time given to SmoothDamp: a larger value makes a slower hand.
    float smoothSpeed = 1;
    std::vector<platform::Ref<TutorialBoardData>> tutorialBoardDatasClassic;
    platform::Vector3 velocity;
    // The next board to set up, so already one past the board on show.
    int classicIndex = 0;

    void ActiveTutorialClassic();
    void FinishTutorialStep();
    void ReturnHome();
    void MoveHand(platform::Vector3 from, platform::Vector3 to);

    void Update() override;
    void OnDestroy() override;

private:
    void ShowHand(bool visible);
    platform::EventToken homeToken_ = 0;
};
