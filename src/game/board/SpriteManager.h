#pragma once
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "platform/engine/Texture.h"

// The block pictures: the authored list and the two in use (normal, greyed).
class SpriteManager : public Quillon::Common::SingletonComponent<SpriteManager> {
public:
    std::vector<platform::SpritePtr> blocksContainer2D;
    std::vector<platform::SpritePtr> blockShow2D;

    void SetupImage();
    platform::SpritePtr Normal() const { return blockShow2D.size() > 0 ? blockShow2D[0] : nullptr; }
    platform::SpritePtr Greyed() const { return blockShow2D.size() > 1 ? blockShow2D[1] : nullptr; }

    // One block picture per piece template: a cell shows the colour of the piece that filled it.
    std::vector<platform::SpritePtr> pieceImages;
    // The picture of template `piece`, the normal one for none (-1) or one without a colour.
    platform::SpritePtr PieceImage(int piece) const {
        if (piece >= 0 && piece < static_cast<int>(pieceImages.size())) return pieceImages[static_cast<size_t>(piece)];
        return Normal();
    }
};
