/*
 * Supplies a picture's pixels, running its painter when they are needed, and works out whether it
 * is opaque. Painting goes through PaintHeld under mutex_, so a second reader waits for the first.
 * ReleasePixels may drop the pixels to be painted again later, while the opacity and everPainted_
 * outlast them.
 */
#include "platform/engine/Texture.h"

#include <atomic>
#include <string>

#include "platform/services/Log.h"

namespace platform {

const Image& Texture::image() const {
    // Makes ReleasePixels leave the pixels alone, as the caller holds a reference to them.
    keepPixels_ = true;
    return Paint();
}

const Image& Texture::Paint() const {
    if (!paint_) return image_;
    std::lock_guard lock(mutex_);
    PaintHeld();
    return image_;
}

void Texture::PaintHeld() const {
    if (!image_.Empty()) return;
    image_ = paint_();
    everPainted_ = true;
    // A wrong size is just logged; width_ and height_ keep the declared values.
    if (image_.width != width_ || image_.height != height_) {
        Log::Warning("Picture \"" + name_ + "\" was painted at " + std::to_string(image_.width) +
                     " x " + std::to_string(image_.height) + " instead of " +
                     std::to_string(width_) + " x " + std::to_string(height_));
    }
    opaque_ = AllOpaque(image_);
}

void Texture::PaintAhead() const {
    if (!paint_) return;
    std::lock_guard lock(mutex_);
    if (!everPainted_) PaintHeld();
}

void Texture::Repaint(Painter paint) {
    // Waits for a painter already running, so the old picture cannot land after this reset.
    std::lock_guard lock(mutex_);
    paint_ = std::move(paint);
    image_ = Image();
    keepPixels_ = false;
    everPainted_ = false;
    opaque_ = kUnknown;
    ++version_;
}

bool Texture::AllOpaque(const Image& image) {
    if (image.Empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        return false;
    }
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

bool Texture::opaque() const {
    if (!paint_) {
        if (opaque_ == kUnknown) opaque_ = AllOpaque(image_);
        return opaque_ == 1;
    }
    {
        // This lock must end before Paint takes the same mutex, which is not recursive.
        std::lock_guard lock(mutex_);
        if (opaque_ != kUnknown) return opaque_ == 1;
    }
    Paint();
    std::lock_guard lock(mutex_);
    return opaque_ == 1;
}

void Texture::ReleasePixels() const {
    if (!paint_) return;
    std::lock_guard lock(mutex_);
    if (!keepPixels_) image_ = Image();
}

bool Texture::painted() const {
    if (!paint_) return true;
    std::lock_guard lock(mutex_);
    return !image_.Empty();
}

uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    // Name and size are read before the texture is moved from below; a null texture gives an empty
    // name and a zero size.
    const std::string name = texture ? texture->name() : std::string();
    const Rect rect{0, 0, texture ? float(texture->width()) : 0.f,
                    texture ? float(texture->height()) : 0.f};
    return std::make_shared<Sprite>(name, std::move(texture), rect, pivot, pixelsPerUnit, border);
}

}  // namespace platform
