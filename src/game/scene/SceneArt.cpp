/*
 * Prepares the sprites of the play scene by giving PaintedSprite a name, a size and a painting
 * function for each. Sizes follow from one number, the pixels of a board cell, which also serves
 * as pixels per unit, so a cell picture measures exactly one world unit.
 */
#include "game/scene/SceneArt.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "game/scene/art/PaintedSprite.h"

using namespace platform;

SceneArt SceneArt::Build(const ArtFactory& art, int cellPixels, int templateCount, int screenWidth,
                         int screenHeight) {
    SceneArt out;
    // The floor of 8 is applied before the scale is derived, so tiny screens get finer pictures of
    // the same world size.
    const int px = std::max(8, cellPixels);
    const float ppu = static_cast<float>(px);
    out.cellPixels = px;
    // Every picture is a square cell but the panel and the background.
    const auto cell = [&](const std::string& name, std::function<Image(const ArtFactory&)> paint) {
        // Painting may happen later and on another thread, so the factory is captured by value;
        // the caller passes a temporary, and a reference would dangle.
        return PaintedSprite(name, px, px, ppu,
                             [art, paint = std::move(paint)] { return paint(art); });
    };
    out.blockNormal = cell(
        "block_normal", [px](const ArtFactory& a) { return a.Block(a.theme().defaultBlock, px); });
    out.blockGrey = cell("block_grey", [px](const ArtFactory& a) { return a.GreyBlock(px); });
    for (int id = 0; id < templateCount; ++id) {
        const Color color = art.theme().BlockColor(id);
        out.templateBlocks.push_back(
            cell("block_" + std::to_string(id),
                 [color, px](const ArtFactory& a) { return a.Block(color, px); }));
        out.templateLitBlocks.push_back(
            cell("block_lit_" + std::to_string(id),
                 [color, px](const ArtFactory& a) { return a.LitBlock(color, px); }));
    }
    out.cell = cell("cell", [px](const ArtFactory& a) { return a.EmptyCell(px); });
    out.highlight = cell("highlight", [px](const ArtFactory& a) { return a.LineHighlight(px); });
    out.hint = cell("hint", [px](const ArtFactory& a) { return a.HintOverlay(px); });
    out.ghostFrame = cell("ghost_frame", [px](const ArtFactory& a) { return a.GhostFrame(px); });
    // The cast drops the fraction: 10.6 units at 48 pixels give 508, not 508.8.
    const int panel = static_cast<int>(out.boardPanelUnits * px);
    out.boardPanel = PaintedSprite("board_panel", panel, panel, ppu,
                                   [art, panel] { return art.BoardPanel(panel, panel); });
    const int w = std::max(8, screenWidth), h = std::max(8, screenHeight);
    out.background =
        PaintedSprite("background", w, h, ppu, [art, w, h] { return art.Background(w, h); });
    return out;
}
