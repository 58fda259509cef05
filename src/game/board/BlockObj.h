#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

// One unit block of a piece.
class BlockObj : public Quillon::Common::ComponentBase {
public:
    platform::Ref<platform::SpriteRenderer> block;
    // Replaces the block picture while the block lies on a line about to be cleared.
    platform::Ref<platform::SpriteRenderer> blockDestroyLine;
    int sortingOrder = 0;

    void Setup();
    void SetBlockImage(const platform::SpritePtr& image);
    void SetSelected(bool selected);
    void VisibleBlockDestroyLine(bool visible);
};
