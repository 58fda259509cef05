#pragma once
// Pictures of the board's cells: the glossy block, its greyed and lit forms, the recessed empty
// cell, the two overlays and the bomb that can lie on a cell. All are square, `size` pixels a side,
// and line up when laid next to each other on a grid of that pitch.
#include "game/scene/art/Theme.h"
#include "platform/engine/Image.h"

class BlockArt {
  public:
    explicit BlockArt(const Theme& theme) : theme_(theme) {}

    // A raised, bevelled gem tile of `color`.
    platform::Image Block(platform::Color color, int size) const;
    // The same tile in grey only (r = g = b everywhere), for pieces that fit nowhere.
    platform::Image GreyBlock(int size) const;
    // A block of a line about to be cleared: brighter, glowing.
    platform::Image LitBlock(platform::Color color, int size) const;
    platform::Image EmptyCell(int size) const;
    // A bright translucent glow laid over a cell of a line that would be completed.
    platform::Image LineHighlight(int size) const;
    // An outline glow marking where a piece fits; drawn to be pulsed by alpha or scale.
    platform::Image HintOverlay(int size) const;
    // The bright rim of a ghost block (a piece shown where it would go, not placed): white, with
    // a soft glow inside and out, and nothing in the middle, where the piece's faint colour shows.
    platform::Image GhostFrame(int size) const;
    // A bomb lying on a cell: a dark sphere with room for its countdown at the centre, a lit
    // fuse towards the top right.
    platform::Image BombItem(int size) const;

  private:
    const Theme& theme_;
};
