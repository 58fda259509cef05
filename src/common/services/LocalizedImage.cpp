/*
 * Swaps an image element's sprite for the variant of the current language. Awake records the
 * authored sprite and its name, Start registers with the manager and shows the first variant, and
 * the manager calls RefreshImage after each later switch. Variants are looked up by the authored
 * sprite's name and cached per component.
 */
#include "common/services/LocalizedImage.h"

#include <memory>
#include <optional>

#include "common/services/LanguageInfo.h"
#include "common/services/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Quillon::Common {

void LocalizedImage::Awake() {
    platform::UI::Image* element = GetComponent<platform::UI::Image>();
    if (!element) {
        platform::Log::Error("LocalizedImage: no image component found!");
        return;
    }
    image_ = element;
    originalSprite_ = element->sprite();
    spriteName_ = originalSprite_ ? originalSprite_->name() : std::string();
}

void LocalizedImage::Start() {
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        manager->RegisterImage(*this);
    }
    RefreshImage();
}

void LocalizedImage::OnDestroy() {
    if (LocalizationManager::Exists()) LocalizationManager::Instance()->UnregisterImage(*this);
}

void LocalizedImage::RefreshImage() {
    if (!image_) return;
    // Starts from the authored sprite, not the one now shown, so a language without a variant does
    // not keep the previous language's picture.
    platform::SpritePtr shown = originalSprite_;
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        if (platform::SpritePtr variant = VariantFor(manager->currentLanguage())) shown = variant;
    }
    image_->SetSprite(shown);
}

platform::SpritePtr LocalizedImage::VariantFor(platform::SystemLanguage language) {
    // A non-empty name also implies that originalSprite_ is set, which the placement calls below
    // rely on.
    if (spriteName_.empty()) return nullptr;
    // The null entry goes in before loading, so a missing picture is remembered and not searched
    // for at every refresh.
    auto [it, inserted] = variants_.try_emplace(language);
    if (!inserted) return it->second;
    const std::string path = std::string(LocalizationManager::resourcesPath) + "/" +
                             LanguageInfo{language}.Name() + "/" + spriteName_;
    std::optional<platform::Image> picture = platform::Resources::LoadPicture(path);
    if (!picture) return nullptr;
    auto texture = std::make_shared<platform::Texture>(spriteName_, std::move(*picture));
    // The variant takes the authored picture's placement so a swap does not shift the layout.
    it->second =
        platform::Sprite::Create(std::move(texture), originalSprite_->pivot(),
                                 originalSprite_->pixelsPerUnit(), originalSprite_->border());
    return it->second;
}

}  // namespace Quillon::Common
