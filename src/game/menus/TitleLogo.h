#pragma once
// The game's name drawn as a word of gem blocks, one colour per letter, so the title looks like
// the board it stands for.
#include <string_view>
#include <vector>

#include "game/scene/art/ArtFactory.h"
#include "platform/engine/Image.h"

class TitleLogo {
  public:
    static constexpr int kRows = 5;

    // A letter as rows of '#' (block) and '.' (gap), top row first; empty for a letter not drawn.
    static std::vector<std::string_view> Glyph(char letter);
    // Width of a letter in blocks.
    static int Columns(char letter);
    // Blocks across a word, with one free column between letters.
    static int WordColumns(std::string_view word);
    // Room a letter's picture keeps around its blocks for the shadow, in pixels.
    static int ShadowPad(int blockPixels);
    // The letter's picture: blocks of `blockPixels` under a soft shadow, padded by ShadowPad.
    static platform::Image Letter(const ArtFactory& art, char letter, platform::Color color,
                                  int blockPixels);
};
