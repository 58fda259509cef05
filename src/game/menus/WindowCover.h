#pragma once
#include "common/framework/ComponentBase.h"

// Keeps a rectangle centred on its parent and as big as the whole window, so a backdrop reaches
// past the portrait frame on a wide window.
class WindowCover : public Quillon::Common::ComponentBase {
  public:
    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
