#pragma once
// How an Image lays its sprite into its rectangle.
namespace platform {

enum class ImageType { Simple, Sliced, Filled };

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts, an int whose meaning follows the fill method.
namespace OriginHorizontal {
constexpr int Left = 0;
constexpr int Right = 1;
}  // namespace OriginHorizontal
namespace OriginVertical {
constexpr int Bottom = 0;
constexpr int Top = 1;
}  // namespace OriginVertical
namespace Origin360 {  // the edge the sweep starts from
constexpr int Bottom = 0;
constexpr int Right = 1;
constexpr int Top = 2;
constexpr int Left = 3;
}  // namespace Origin360

}  // namespace platform
