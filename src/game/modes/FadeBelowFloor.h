#pragma once
#include "common/framework/ComponentBase.h"

// A falling text that stops and fades out quickly once it drops below a line of the world, and is
// then put away (its pool hands it out again): the flying score keeps off the tray under the
// board. Whoever throws it again makes its body dynamic again.
class FadeBelowFloor : public Quillon::Common::ComponentBase {
  public:
    float floorY = 0;  // world height of the line
    float fadeSeconds = 0.15f;

    // How much of its own alpha the text keeps now, 1 while above the line.
    float Opacity() const;

    void OnEnable() override { fading_ = 0; }
    void LateUpdate() override;

  private:
    float fading_ = 0;  // seconds below the line while falling
};
