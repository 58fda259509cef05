#pragma once
#include <array>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"

class BoardContainer;

// One scripted tutorial step: the board it starts from, the pieces it deals and the hand's glide.
class TutorialBoardData : public Quillon::Common::ComponentBase {
public:
    platform::Ref<BoardContainer> boardTutorial;
    std::vector<bool> tutorialData;  // the first cells of allBlocksInBoard: true starts occupied
    platform::Ref<platform::GameObject> targetHand;
    platform::Ref<platform::GameObject> beginHand;
    std::array<int, 3> piecesID{-1, -1, -1};

    void Setup();
};
