#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// One undo step of the resume data.
struct DataPlacePiece {
    std::vector<int> blocksShowIndex;  // cells to show again on undo
    std::vector<int> blocksHideIndex;  // cells to hide again on undo
    std::array<int, 3> pieces{0, 0, 0};
    bool DestroyLine = false;
    std::string dataPosition;
    std::string dataPieces;
    std::string dataPiecesShape;
    std::string datablocksHideIndex;
    std::string datablocksShowIndex;
    std::string dataBombsIndex;

    void Save();
    nlohmann::ordered_json ToJsonObject() const;
    static DataPlacePiece FromJsonObject(const nlohmann::ordered_json& node);
};
