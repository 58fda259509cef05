/*
 * Hands the paint callback to a shared texture and builds a sprite over it; nothing is painted
 * here, so the callback's captures must stay valid afterwards.
 */
#include "game/scene/art/PaintedSprite.h"

#include <memory>

platform::SpritePtr PaintedSprite(const std::string& name, int width, int height,
                                  float pixelsPerUnit, std::function<platform::Image()> paint,
                                  platform::Vector2 pivot, platform::SpriteBorder border) {
    auto texture = std::make_shared<platform::Texture>(name, width, height, std::move(paint));
    return platform::Sprite::Create(std::move(texture), pivot, pixelsPerUnit, border);
}
