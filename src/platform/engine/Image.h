#pragma once
// Pixel data in memory: what the painter draws into, what HTTP decodes pictures into, and what a
// Texture uploads. Rows run from the top; pixels are straight (not premultiplied) RGBA8.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    Color GetPixel(int x, int y) const {
        const uint8_t* p = Pixel(x, y);
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

}  // namespace platform
