#pragma once
// What the look back shows while the player holds it, once the lesson has been found: the board
// as it stood at the placement where the solver's line would have kept the game alive, that line
// as numbered ghost pieces, and the lesson in one sentence over the board. Letting go shows the
// final board again as it was. With no lesson (none, or not found yet) the final board stays.
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/board/BoardContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class GameReview;
class GhostLine;

class LessonView : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<GameReview> review;
    platform::Ref<BoardContainer> board;
    platform::Ref<GhostLine> ghosts;
    platform::Ref<platform::GameObject> banner;  // over the board, hidden until shown
    platform::Ref<platform::UI::Text> sentence;

    // True when there was a lesson to show.
    bool Show();
    void Hide();
    bool Showing() const { return showing_; }

  private:
    std::vector<BoardContainer::ShownCell> finalBoard_;
    bool showing_ = false;
};
