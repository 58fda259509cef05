#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

// Gives a button whose press shrinks it (and so shows no disabled tint) a grey face while it
// cannot be pressed, so that a watch button without a video does not look ready.
class DisabledFace : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Button> button;
    platform::Ref<platform::UI::Image> face;
    platform::SpritePtr usable;
    platform::SpritePtr disabled;

    void LateUpdate() override;
};
