#pragma once
// Measurements of pictures used by the art tests.
#include <algorithm>
#include <cstdint>

#include "platform/engine/Image.h"

struct InkBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    bool Empty() const { return x1 < x0; }
    float CentreX() const { return (x0 + x1 + 1) / 2.f; }
    float CentreY() const { return (y0 + y1 + 1) / 2.f; }
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

// Sum of alpha over the picture, in pixels of full coverage.
inline double AlphaArea(const platform::Image& image) {
    double sum = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i] / 255.0;
    return sum;
}

inline uint8_t AlphaAt(const platform::Image& image, int x, int y) {
    return image.Pixel(x, y)[3];
}

// The box of pixels whose alpha exceeds `threshold`.
inline InkBox InkBounds(const platform::Image& image, uint8_t threshold = 24) {
    InkBox box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (AlphaAt(image, x, y) <= threshold) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return box;
}
