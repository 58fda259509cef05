/*
 * Draws logo letters out of small block pictures arranged by a character grid. Glyph() supplies
 * the grid, the column functions measure it for layout, and Letter() paints it. Letter() builds
 * two layers, the blocks and a wider rim, and then stacks shadow, rim and blocks in one padded
 * image.
 */
#include "game/menus/TitleLogo.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Painter.h"

using namespace platform;

// Each '#' is one block, and all rows of a letter have equal length, so Columns() may measure just
// the first. Other letters give no rows and thus width 0.
std::vector<std::string_view> TitleLogo::Glyph(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'L':
            return {"#...", "#...", "#...", "#...", "####"};
        case 'A':
            return {".##.", "#..#", "####", "#..#", "#..#"};
        case 'T':
            return {"###", ".#.", ".#.", ".#.", ".#."};
        case 'I':
            return {"#", "#", "#", "#", "#"};
        case 'X':
            return {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"};
        default:
            return {};
    }
}

int TitleLogo::Columns(char letter) {
    const auto rows = Glyph(letter);
    return rows.empty() ? 0 : static_cast<int>(rows.front().size());
}

int TitleLogo::WordColumns(std::string_view word) {
    int columns = 0;
    for (char c : word) columns += Columns(c);
    // One empty column goes between letters: "TILT" is 3 + 1 + 4 + 3 = 11, plus 3 gaps, so 14. The
    // max keeps an empty word at 0.
    return columns + std::max(0, static_cast<int>(word.size()) - 1);
}

int TitleLogo::ShadowPad(int blockPixels) {
    return std::max(2, blockPixels / 2);
}

Image TitleLogo::Letter(const ArtFactory& art, char letter, Color color, int blockPixels) {
    const auto rows = Glyph(letter);
    const int pad = ShadowPad(blockPixels);
    const int px = std::max(4, blockPixels);
    Image blocks(Columns(letter) * px, kRows * px);
    // A letter without a glyph has zero width and ends here with an empty image.
    if (blocks.Empty()) return blocks;
    // A light rim around the letter's blocks joins them into one sticker-like shape.
    Image rim(blocks.width + 2 * pad, blocks.height + 2 * pad);
    Painter rp(rim);
    Painter bp(blocks);
    const Image block = art.Block(color, px);
    // At px 50 the rim reaches 8 pixels past each block, so neighbouring cells overlap by 16 and
    // merge. It stays inside the padding of 25.
    const float grow = px * 0.16f;
    for (int r = 0; r < kRows && r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c) {
            if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)] != '#') continue;
            bp.Blit(block, c * px, r * px);
            const Rect cell{pad + c * px - grow, pad + r * px - grow, px + 2 * grow, px + 2 * grow};
            rp.FillRoundedRect(cell, px * 0.34f, Color(1, 1, 1, 1));
        }
    }
    Image out(rim.width, rim.height);
    Painter p(out);
    p.DropShadow(rim, 0, 0, {0, px * 0.22f}, px * 0.25f, Color(0.03f, 0.02f, 0.15f, 0.65f));
    p.Blit(rim, 0, 0, 0.95f);
    // The blocks were painted without padding, so they are shifted by it here to line up with the
    // rim.
    p.Blit(blocks, pad, pad);
    return out;
}
