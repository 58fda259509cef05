#pragma once
// Writes the triangles of one drawn rectangle into a batch: stretched, nine-sliced, filled part way
// (horizontally, vertically or radially). Works in the rectangle's local units; `toPixels` takes
// them to the render target's pixels (rows downwards).
#include <SDL.h>

#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ImageType.h"

namespace platform {

class SdlGeometryBatch;

// Texture coordinates of a rectangle: (u0, v0) at its top-left corner, (u1, v1) bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // From a source rectangle in texture pixels counted from the top row.
    static UvRect FromSource(Rect source, int textureWidth, int textureHeight);
    UvRect Flipped(bool x, bool y) const;
};

class SdlMeshWriter {
  public:
    SdlMeshWriter(SdlGeometryBatch& batch, SDL_Texture* texture, const Affine2D& toPixels,
                  Color color);

    // `snap`: see SdlGeometryBatch::AddQuad.
    void Simple(Rect local, UvRect uv, bool snap = false);
    // `border` in local units, `uvBorder` as fractions of the texture (left, bottom, right, top).
    void Sliced(Rect local, UvRect uv, SpriteBorder border, SpriteBorder uvBorder, bool fillCenter);
    void Filled(Rect local, UvRect uv, FillMethod method, int origin, bool clockwise, float amount);

  private:
    SDL_Vertex Vertex(float x, float y, float u, float v) const;
    void Radial(Rect local, UvRect uv, int origin, bool clockwise, float amount);

    SdlGeometryBatch& batch_;
    SDL_Texture* texture_;
    Affine2D toPixels_;
    SDL_Color color_;
};

// Straight-alpha colour in bytes.
SDL_Color ToSdlColor(Color color);

}  // namespace platform
