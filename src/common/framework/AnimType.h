#pragma once
// How a popup enters and leaves the screen.
namespace Quillon::Common {

enum class AnimType { Fade = 0, Zoom = 1, TopDown = 2, LeftRight = 3 };

}  // namespace Quillon::Common
