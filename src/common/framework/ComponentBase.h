#pragma once
// The common base of the game's components. It adds nothing to the engine's component; it is the
// one place to hang behaviour that every game component should share.
#include "platform/engine/Component.h"

namespace Quillon::Common {

class ComponentBase : public platform::Component {
  public:
    ComponentBase();
    ~ComponentBase() override;
};

}  // namespace Quillon::Common
