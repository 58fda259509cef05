#pragma once
// Steps a world's tweens once a frame, after the resumed routines, on game time (or real time for
// unscaled tweens). Tweens run in the order they were made; one made while the tweens are being
// stepped (in a callback) starts on the next frame.
#include <memory>
#include <vector>

#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

namespace platform {

class TweenRunner : public WorldSystem {
  public:
    void Add(std::shared_ptr<Tween> tween);
    // Ends every active tween with this key; returns how many.
    int Kill(const void* key, bool complete);
    bool IsTweening(const void* key) const;
    int activeCount() const;

    void OnAfterRoutines() override;

  private:
    void Compact();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int depth_ = 0;  // inside a step or a kill, whose callbacks may add or kill tweens
};

}  // namespace platform
