#include "game/scene/art/ArtColor.h"

#include <algorithm>

using platform::Color;

Color Lighter(Color c, float amount) {
    const float t = std::clamp(amount, 0.f, 1.f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color Darker(Color c, float amount) {
    const float t = std::clamp(amount, 0.f, 1.f);
    // Plain scaling towards black looks muddy; dropping the weakest channels a little faster
    // keeps the hue rich, as shadows on a glossy surface do.
    const float top = std::max({c.r, c.g, c.b, 1e-4f});
    auto shade = [&](float v) {
        const float weak = 1.f - v / top;
        return std::clamp(v * (1.f - t) * (1.f - 0.35f * t * weak), 0.f, 1.f);
    };
    return {shade(c.r), shade(c.g), shade(c.b), c.a};
}

Color Mixed(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

float Luma(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Color Greyed(Color c) {
    const float y = Luma(c);
    return {y, y, y, c.a};
}
