#include "platform/engine/Texture.h"

#include <atomic>

namespace platform {

uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    const std::string name = texture ? texture->name() : std::string();
    const Rect rect{0, 0, texture ? float(texture->width()) : 0.f,
                    texture ? float(texture->height()) : 0.f};
    return std::make_shared<Sprite>(name, std::move(texture), rect, pivot, pixelsPerUnit, border);
}

}  // namespace platform
