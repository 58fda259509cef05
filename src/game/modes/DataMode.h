#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/flow/GameMode.h"
#include "game/modes/BombDetail.h"
#include "game/modes/DataPlacePiece.h"

// The resume record of one game mode.
struct DataMode {
    static constexpr size_t kMaxSteps = 4;

    GameMode gameMode = GameMode::CLASSIC;
    bool freeReviveUsed = false;
    bool secondChanceUsed = false;
    int currentScore = 0;
    int bestScore = 0;
    std::vector<DataPlacePiece> dataPlacePieces;
    std::vector<int> blocksModeIndex;
    std::array<int, 3> pieces{0, 0, 0};
    std::vector<BombDetail> bombDetails;
    int stepBomb = 0;
    std::string jsonPlacePieces;
    // Written after the members above; records of older versions lack them and read as before.
    std::vector<int> blocksModeColor;          // template per cell of blocksModeIndex, -1 for none
    std::array<int, 3> piecesRotation{0, 0, 0};  // quarter turns clockwise of each slot's piece
    bool lostToBomb = false;                   // a bomb went off and the game's end is pending
    bool assisted = false;                     // written only when true
    // Read: the record was written by this version, so its tray is exact (a lone piece of
    // template 0 is a piece, not the old "no tray" of zeroes).
    bool exactTray = false;

    // A tray whose slots hold only 0 and -1 counts as no tray.
    bool HasPieces() const;
    void AddDataPlacePiece(DataPlacePiece data);
    void ClearData();
    void Save();
    nlohmann::ordered_json ToJsonObject() const;
    static DataMode FromJsonObject(const nlohmann::ordered_json& node);
};
