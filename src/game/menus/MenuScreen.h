#pragma once
#include <vector>

#include "common/framework/Screen.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// The home screen ("menu"): the selected mode's best score and the way into a game. The play
// board's objects are shown only while a game is on.
class MenuScreen : public Quillon::Common::Screen {
  public:
    std::vector<platform::Ref<platform::GameObject>> boardPlaying;
    platform::Ref<platform::UI::Text> bestScoreText;

    void Refresh();
    void HideAllBoards();
    // The play button.
    void OnEventPlay();

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    // Replaces the safe-area step: the home screen keeps the whole window.
    void Start() override;
    void OnDestroy() override;

  private:
    platform::EventToken homeToken_ = 0;
    platform::EventToken modeToken_ = 0;
};
