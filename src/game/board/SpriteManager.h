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
};
