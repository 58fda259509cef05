#include "game/scene/SceneArt.h"

#include <algorithm>
#include <memory>

using namespace platform;

namespace {
SpritePtr Make(const std::string& name, Image image, float pixelsPerUnit) {
    return Sprite::Create(std::make_shared<Texture>(name, std::move(image)), {0.5f, 0.5f}, pixelsPerUnit);
}
}  // namespace

SceneArt SceneArt::Build(const ArtFactory& art, int cellPixels, int templateCount, int screenWidth,
                         int screenHeight) {
    SceneArt out;
    const int px = std::max(8, cellPixels);
    const float ppu = static_cast<float>(px);
    out.cellPixels = px;
    out.blockNormal = Make("block_normal", art.Block(art.theme().defaultBlock, px), ppu);
    out.blockGrey = Make("block_grey", art.GreyBlock(px), ppu);
    for (int id = 0; id < templateCount; ++id) {
        const Color color = art.theme().BlockColor(id);
        out.templateBlocks.push_back(Make("block_" + std::to_string(id), art.Block(color, px), ppu));
        out.templateLitBlocks.push_back(Make("block_lit_" + std::to_string(id), art.LitBlock(color, px), ppu));
    }
    out.cell = Make("cell", art.EmptyCell(px), ppu);
    out.highlight = Make("highlight", art.LineHighlight(px), ppu);
    out.hint = Make("hint", art.HintOverlay(px), ppu);
    out.ghostFrame = Make("ghost_frame", art.GhostFrame(px), ppu);
    const int panel = static_cast<int>(out.boardPanelUnits * px);
    out.boardPanel = Make("board_panel", art.BoardPanel(panel, panel), ppu);
    out.background = Make("background", art.Background(std::max(8, screenWidth), std::max(8, screenHeight)), ppu);
    return out;
}
