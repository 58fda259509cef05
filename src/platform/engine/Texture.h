#pragma once
// A picture the renderer can draw. The engine never draws: a backend uploads `image` when it sees
// a `version` it has not uploaded yet.
#include <memory>
#include <string>

#include "platform/engine/Image.h"

namespace platform {

class Texture {
public:
    Texture(std::string name, Image image) : name_(std::move(name)), image_(std::move(image)) {}
    const std::string& name() const { return name_; }
    const Image& image() const { return image_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    void SetImage(Image image) {
        image_ = std::move(image);
        ++version_;
    }

private:
    static uint64_t NextId();
    std::string name_;
    Image image_;
    uint64_t id_ = NextId();
    uint64_t version_ = 1;
};

// Nine-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a texture with a pivot and a scale from pixels to world units.
class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f, SpriteBorder border = {})
        : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot),
          pixelsPerUnit_(pixelsPerUnit), border_(border) {}
    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f, SpriteBorder border = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    // Size in world units.
    Vector2 bounds() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
