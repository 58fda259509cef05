#pragma once
// A sprite (or a plain colour when it has none) drawn into its rectangle: stretched, nine-sliced,
// or filled part way for progress bars and radial timers.
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/ImageType.h"

namespace platform::UI {

class Image : public Graphic {
  public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    // Scales nine-slice borders: 2 draws them half as thick.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = m > 0.01f ? m : 0.01f; }

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    // The rectangle the sprite covers, in local units, after preserveAspect.
    Rect drawRect() const;
    // Nine-slice borders in local units, shrunk to fit the rectangle.
    SpriteBorder localBorder() const;

  private:
    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    float pixelsPerUnitMultiplier_ = 1.f;
};

}  // namespace platform::UI
