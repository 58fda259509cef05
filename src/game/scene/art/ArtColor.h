#pragma once
// Colour arithmetic the art is built from: every shade of a picture is derived from one base
// colour, so a palette change restyles a picture as a whole.
#include "platform/engine/Math.h"

// Towards white by `amount` (0 to 1); alpha kept.
platform::Color Lighter(platform::Color c, float amount);
// Towards a deeper, slightly more saturated shade by `amount` (0 to 1); alpha kept.
platform::Color Darker(platform::Color c, float amount);
platform::Color Mixed(platform::Color a, platform::Color b, float t);
// Perceived brightness (Rec. 709 weights) of the colour, 0 to 1.
float Luma(platform::Color c);
// The grey of the same brightness, alpha kept.
platform::Color Greyed(platform::Color c);
