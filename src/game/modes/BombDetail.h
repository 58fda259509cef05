#pragma once
#include <nlohmann/json_fwd.hpp>

// One live bomb of the bomb mode, as stored with the resume data.
struct BombDetail {
    int bombIndex = 0;  // cell index of the cell that carries the bomb
    int stepBomb = 0;   // placements left before the bomb goes off

    nlohmann::ordered_json ToJsonObject() const;
    static BombDetail FromJsonObject(const nlohmann::ordered_json& node);
};
