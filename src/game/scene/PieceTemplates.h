#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Prefab.h"

struct SceneArt;

// The authored piece shapes (assets/content/pieces.json) and the prefabs made from them.
struct PieceTemplateData {
    std::string name;
    std::array<std::array<int, 5>, 5> shape{};
};

class PieceTemplates {
public:
    // Shapes in file order; a template's position is its pieceID. A damaged file gives none.
    static std::vector<PieceTemplateData> Parse(const std::string& json);
    static std::vector<PieceTemplateData> Load();
    // A piece object: blocks one unit apart around the centre of the shape's bounds, the anchor
    // block first, a touch area tagged "Piece" on the root.
    static platform::Prefab MakePrefab(const PieceTemplateData& data, int pieceId, const SceneArt& art);
};
