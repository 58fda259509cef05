#pragma once
#include "game/scene/SceneArt.h"

// Paints the scene's block pictures (each template's block and lit block, the line highlight) in
// the colour-safe look or back in the normal one. The sprites stay the same objects, so every
// block, piece and preview that shows them changes with them.
void PaintBlockLook(const SceneArt& scene, const ArtFactory& art, bool colourSafe);
