#pragma once
// Pictures of the colour-safe look and of keyboard use: blocks in the colour-safe palette, each
// template with a mark of its own so that no two pieces differ by colour alone; a line highlight
// striped so that it reads without colour; and the focus ring.
#include "game/scene/art/ArtFactory.h"
#include "platform/engine/Image.h"

class AccessArt {
  public:
    // Marks there are; templates beyond them repeat the cycle.
    static constexpr int kMarkCount = 19;

    // The block of template `pieceId` in the colour-safe palette, with its mark.
    static platform::Image MarkedBlock(const ArtFactory& art, int pieceId, int size);
    // The same, lit as a block of a line about to be cleared, and striped.
    static platform::Image MarkedLitBlock(const ArtFactory& art, int pieceId, int size);
    // The highlight of a cell whose line would be cleared, with diagonal stripes and a dark rim.
    static platform::Image StripedHighlight(const ArtFactory& art, int size);
    // A square ring (yellow between two dark edges) to be drawn nine-sliced; `border` is its slice.
    static platform::Image FocusRing(int size, int border);

  private:
    static void DrawMark(platform::Image& image, int pieceId);
    static void DrawStripes(platform::Image& image, float alpha);
};
