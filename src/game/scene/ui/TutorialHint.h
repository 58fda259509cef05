#pragma once
#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/scene/ui/WorldAnchoredRect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// One short line over the board for each tutorial step, shown while the step's hand shows.
class TutorialHint : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Text> text;
    // Translation keys, one per step in order.
    std::vector<std::string> keys;
    // Where the line stands, and the timed mode's bar, which takes its place while it shows: the
    // line then stands `raise` world units higher, or at `underBoardY` in a landscape window,
    // where the score leaves no room above the bar.
    platform::Ref<WorldAnchoredRect> place;
    platform::Ref<platform::GameObject> timeBar;
    float baseY = 0;
    float raise = 0;
    float underBoardY = 0;

    void LateUpdate() override;
};
