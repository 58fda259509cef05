#pragma once
// A sprite over a whole picture that is painted when it is first shown, not when the scene is
// built: most pictures (popups, dialogs, effects, other modes) are not seen at start, and some
// never are.
#include <functional>
#include <string>

#include "platform/engine/Image.h"
#include "platform/engine/Texture.h"

// `paint` must give a `width` x `height` picture; it may run more than once.
platform::SpritePtr PaintedSprite(const std::string& name, int width, int height,
                                  float pixelsPerUnit, std::function<platform::Image()> paint,
                                  platform::Vector2 pivot = {0.5f, 0.5f},
                                  platform::SpriteBorder border = {});
