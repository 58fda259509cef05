#pragma once
// A sprite drawn in the world at its transform, tinted by color. Higher sortingOrder draws on top;
// equal orders draw in hierarchy order.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace platform {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Component {
  public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // Sliced: the drawn size in local units (the sprite's borders keep their size).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    // The drawn rectangle in local units: around the sprite's pivot, mirrored by the flips.
    Rect localRect() const;
    // The axis-aligned world box around the drawn rectangle.
    Rect bounds() const;

  private:
    SpritePtr sprite_;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{1, 1};
};

}  // namespace platform
