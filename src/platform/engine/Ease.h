#pragma once
// Easing: maps the linear progress 0..1 of a tween to the eased progress. Every ease starts at 0
// and ends at 1; the back and elastic eases overshoot in between.
namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutElastic,
    OutBounce,
};

// t outside 0..1 is clamped first.
float Evaluate(Ease ease, float t);

}  // namespace platform
