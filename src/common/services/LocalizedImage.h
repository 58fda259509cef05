#pragma once
// Tags one image element: it shows the current language's variant of its authored picture,
// "Localizations/<Language>/<spriteName>", or the authored picture when there is none.
#include <map>
#include <string>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/SystemLanguage.h"

namespace Quillon::Common {

class LocalizedImage : public ComponentBase {
  public:
    platform::UI::Image* image() const { return image_.get(); }
    const platform::SpritePtr& originalSprite() const { return originalSprite_; }
    const std::string& spriteName() const { return spriteName_; }

    void RefreshImage();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::SpritePtr VariantFor(platform::SystemLanguage language);

    platform::Ref<platform::UI::Image> image_;
    platform::SpritePtr originalSprite_;
    std::string spriteName_;
    // Loaded once per language; null where the language folder has no such picture.
    std::map<platform::SystemLanguage, platform::SpritePtr> variants_;
};

}  // namespace Quillon::Common
