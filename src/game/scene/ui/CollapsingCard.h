#pragma once
#include <functional>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Image.h"

// A popup's card that closes up on a shorter card while a part of it has nothing to show: the
// exit prompt without promoted apps (offline, or promotion off), the settings before the
// publisher's games are offered. The card stays centred.
class CollapsingCard : public Quillon::Common::ComponentBase {
  public:
    // True while the part has nothing to show.
    std::function<bool()> collapse;
    // Hidden while collapsed.
    std::vector<platform::Ref<platform::GameObject>> part;
    platform::Ref<platform::UI::Image> card;
    platform::SpritePtr fullCard, shortCard;
    platform::Vector2 fullSize, shortSize;
    // Anchored to the card's top below the part: moved up by the height the card loses.
    std::vector<platform::Ref<platform::Transform>> below;

    bool collapsed() const { return collapsed_; }
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    bool collapsed_ = false;
};
