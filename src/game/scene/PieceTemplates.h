#pragma once
#include "game/rules/PieceCatalog.h"
#include "platform/engine/Prefab.h"

struct SceneArt;

// The authored piece shapes (assets/content/pieces.json) as the rules deal them, and the prefabs
// the tray shows them with.
class PieceTemplates {
public:
    // The catalog of the content file; every problem with it is logged. A missing or damaged file
    // gives an empty catalog.
    static rules::PieceCatalog Load();
    // A piece object: blocks one unit apart around the centre of the shape's bounds, the anchor
    // block first, a touch area tagged "Piece" on the root.
    static platform::Prefab MakePrefab(const rules::PieceTemplate& data, int pieceId, const SceneArt& art);
};
