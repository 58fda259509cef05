#pragma once
#include <functional>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"

// Keyboard use of every screen and popup: Tab (Shift+Tab back) and the arrow keys move a ring over
// the buttons, toggles and tabs a press could reach now, in reading order (rows from the top, left
// to right in a row); Enter or Space presses the one in the ring. The back key stays with the
// screens and popups. The ring shows from the first of these keys and hides at a touch.
class FocusRing : public Quillon::Common::ComponentBase {
  public:
    // The ring's picture, on the layer above the popups.
    platform::Ref<platform::UI::Image> ring;
    // While this answers true the keys belong to someone else (the board's keyboard play).
    std::function<bool()> yieldTo;

    // The controls the ring can visit now, in its order.
    std::vector<platform::UI::Selectable*> Stops() const;
    platform::UI::Selectable* Focused() const { return focused_.get(); }
    bool Shown() const { return shown_; }

    void Update() override;
    void LateUpdate() override;

  private:
    void Move(int step);
    static void Press(platform::UI::Selectable& control);
    void Follow();

    platform::Ref<platform::UI::Selectable> focused_;
    bool shown_ = false;
    int lostFrames_ = 0;
};
