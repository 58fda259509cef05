#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/modes/BombDetail.h"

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
    // Written after the members above: the position the step gives back whole, so that undo
    // restores colours, bombs and turned pieces too. Records of older versions lack them.
    bool hasBefore = false;
    std::vector<int> blocksBefore;
    std::vector<int> colorsBefore;  // template per cell of blocksBefore, -1 for none
    std::vector<BombDetail> bombsBefore;
    std::array<int, 3> rotationsBefore{0, 0, 0};
    int stepBombBefore = 0;

    void Save();
    nlohmann::ordered_json ToJsonObject() const;
    static DataPlacePiece FromJsonObject(const nlohmann::ordered_json& node);
};
