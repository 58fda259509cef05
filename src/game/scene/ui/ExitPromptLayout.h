#pragma once
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"
#include "sdk/promotion/PromotionPanel.h"

// The exit prompt without promoted apps (offline, or promotion off) leaves out the panel and its
// caption and closes up on a shorter card, rather than showing "Try our other games" over a gap.
class ExitPromptLayout : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<Quillon::Sdk::PromotionPanel> panel;
    // Shown only with apps to show.
    std::vector<platform::Ref<platform::GameObject>> promotion;
    platform::Ref<platform::UI::Image> card;
    platform::SpritePtr fullCard, shortCard;
    platform::Vector2 fullSize, shortSize;
    // Moved up by the height the card loses: the elements below the panel.
    std::vector<platform::Ref<platform::Transform>> below;

    bool collapsed() const { return collapsed_; }
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    bool collapsed_ = false;
};
