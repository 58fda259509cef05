/*
 * Gives the texture of each block, lit block and line highlight a new painter, which draws the
 * marked or the plain picture according to its own copy of the flag.
 */
#include "game/scene/BlockLook.h"

#include "game/scene/art/AccessArt.h"

using namespace platform;

namespace {
void Repaint(const SpritePtr& sprite, Texture::Painter paint) {
    if (sprite && sprite->texture()) sprite->texture()->Repaint(std::move(paint));
}
}  // namespace

void PaintBlockLook(const SceneArt& scene, const ArtFactory& art, bool colourSafe) {
    const int px = scene.cellPixels;
    for (size_t i = 0; i < scene.templateBlocks.size(); ++i) {
        const int id = static_cast<int>(i);
        const Color color = art.theme().BlockColor(id);
        // Everything is captured by value, so the painter does not depend on this call's locals
        // still existing.
        Repaint(scene.templateBlocks[i], [art, id, px, color, colourSafe] {
            return colourSafe ? AccessArt::MarkedBlock(art, id, px) : art.Block(color, px);
        });
        // The lit list may be shorter than the block list, so its index is tested separately.
        if (i < scene.templateLitBlocks.size()) {
            Repaint(scene.templateLitBlocks[i], [art, id, px, color, colourSafe] {
                return colourSafe ? AccessArt::MarkedLitBlock(art, id, px)
                                  : art.LitBlock(color, px);
            });
        }
    }
    Repaint(scene.highlight, [art, px, colourSafe] {
        return colourSafe ? AccessArt::StripedHighlight(art, px) : art.LineHighlight(px);
    });
}
