#pragma once
// Raised button backgrounds: a glossy face on a darker lip, over a soft shadow. Everything stays
// inside the requested size; the face takes the upper part and the lip shows below it.
#include "game/scene/art/ButtonStyle.h"
#include "game/scene/art/Theme.h"
#include "platform/engine/Image.h"

class ButtonArt {
  public:
    explicit ButtonArt(const Theme& theme) : theme_(theme) {}

    platform::Image Button(ButtonStyle style, int width, int height) const;
    platform::Image RoundButton(ButtonStyle style, int size) const;
    platform::Color ColorOf(ButtonStyle style) const;

  private:
    const Theme& theme_;
};
