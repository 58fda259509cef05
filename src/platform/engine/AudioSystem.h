#pragma once
// Hands the audio device the real time of every frame, at the frame's start, so that sources see
// which voices have ended before their Update runs.
#include "platform/engine/World.h"

namespace platform {

class AudioSystem : public WorldSystem {
  public:
    void OnFrameStart() override;
};

}  // namespace platform
