#pragma once
#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// One short line over the board for each tutorial step, shown while the step's hand shows.
class TutorialHint : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Text> text;
    // Translation keys, one per step in order.
    std::vector<std::string> keys;

    void LateUpdate() override;
};
