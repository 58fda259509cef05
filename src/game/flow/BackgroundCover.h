#pragma once
#include "common/framework/ComponentBase.h"

// Keeps the world's backdrop sprite over everything the main camera sees, scaled evenly (its glow
// stays round) and centred on the camera, so that a window resized wider or taller after start
// shows no bare edge beside it.
class BackgroundCover : public Quillon::Common::ComponentBase {
  public:
    void Apply();
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
