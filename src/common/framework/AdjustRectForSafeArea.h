#pragma once
// Keeps a UI rectangle inside the display's safe area: its top edge moves below a cut-out and its
// bottom edge above a bottom inset. The result does not depend on earlier adjustments, so
// AdjustScreen may run again whenever the safe area changes.
#include "common/presentation/UIComponent.h"

namespace Quillon::Common {

class AdjustRectForSafeArea : public UIComponent {
  public:
    void AdjustScreen();

    // A derived class that supplies its own first-frame step is not adjusted unless it calls
    // AdjustScreen itself.
    void Start() override;
};

}  // namespace Quillon::Common
