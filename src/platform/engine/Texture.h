#pragma once
// A picture the renderer can draw. The engine never draws: a backend uploads `image` when it sees
// a `version` it has not uploaded yet. A picture can also be painted on demand: it has its size at
// once and its pixels when something first reads them, so pictures nobody shows cost nothing.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/Image.h"

namespace platform {

class Texture {
public:
    using Painter = std::function<Image()>;

    Texture(std::string name, Image image)
        : name_(std::move(name)), image_(std::move(image)), width_(image_.width),
          height_(image_.height) {}
    // `paint` must give a `width` x `height` picture; it runs on the thread that first reads the
    // pixels (the main thread, or a helper painting ahead of the first frame; a second reader
    // meanwhile waits for it) and may run again after ReleasePixels.
    Texture(std::string name, int width, int height, Painter paint)
        : name_(std::move(name)), width_(width), height_(height), paint_(std::move(paint)) {}

    const std::string& name() const { return name_; }
    // The pixels, painted first when the picture is painted on demand and has not been yet. A
    // picture read this way keeps its pixels from then on.
    const Image& image() const;
    // The same, for a backend that copies the pixels and then calls ReleasePixels.
    const Image& imageToUpload() const { return Paint(); }
    // Paints a picture painted on demand ahead of its first upload, on a helper thread. One that
    // has been painted already is left alone: once a backend has copied and released it, painting
    // it again would only hold pixels nobody reads.
    void PaintAhead() const;
    int width() const { return width_; }
    int height() const { return height_; }
    bool painted() const;
    // Whether every pixel is fully opaque, so that the picture hides whatever is under it. A
    // picture painted on demand is painted first if it has not been; it is known from then on,
    // even once the pixels are released.
    bool opaque() const;
    // Frees the pixels of a picture painted on demand that nothing but a backend has read (the
    // backend keeps its own copy); the next read paints it again. Nothing for other pictures.
    void ReleasePixels() const;
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    // Paints the picture anew with `paint` (same size) when it is next read; a backend uploads it
    // again. Safe while a helper is painting the old one.
    void Repaint(Painter paint);
    void SetImage(Image image) {
        image_ = std::move(image);
        width_ = image_.width;
        height_ = image_.height;
        paint_ = nullptr;
        opaque_ = kUnknown;
        ++version_;
    }

private:
    static uint64_t NextId();
    const Image& Paint() const;
    void PaintHeld() const;  // mutex_ held
    static bool AllOpaque(const Image& image);
    std::string name_;
    mutable Image image_;
    int width_ = 0;
    int height_ = 0;
    Painter paint_;
    mutable std::mutex mutex_;  // painting on demand may happen on another thread
    mutable bool keepPixels_ = false;
    mutable bool everPainted_ = false;  // guarded by mutex_
    static constexpr int kUnknown = -1;
    mutable int opaque_ = kUnknown;  // painted on demand: guarded by mutex_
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
