#pragma once
// Draws the world's text items (TextMesh) with the UI text code: the item's local units are
// turned into pixels through the camera, and the text is laid out from its anchor point.
#include "platform/engine/RenderList.h"

namespace platform {

class SdlGeometryBatch;
class SdlText;

class SdlWorldText {
  public:
    // `worldToPixels` maps world units to target pixels (rows down).
    static void Draw(SdlText& text, SdlGeometryBatch& batch, const SpriteItem& item,
                     const Affine2D& worldToPixels, double now);
};

}  // namespace platform
