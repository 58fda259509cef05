#pragma once
#include <array>
#include <cstddef>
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
    // Each template has art of its own, painted at start.
    static constexpr size_t kMaxTemplates = 64;
    static constexpr size_t kMaxTextBytes = 256 * 1024;

    // Shapes in file order; a template's position is its pieceID. A damaged file gives none, an
    // entry that is not an object is skipped and templates past kMaxTemplates are left out,
    // each with a log line.
    static std::vector<PieceTemplateData> Parse(const std::string& json);
    static std::vector<PieceTemplateData> Load();
    // A piece object: blocks one unit apart around the centre of the shape's bounds, the anchor
    // block first, a touch area tagged "Piece" on the root.
    static platform::Prefab MakePrefab(const PieceTemplateData& data, int pieceId, const SceneArt& art);
};
