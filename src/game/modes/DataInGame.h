#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/modes/DataMode.h"

// The resume records of all modes, stored as one JSON text under "data_in_game".
struct DataInGame {
    std::vector<DataMode> dataGameModes;
    std::string jsonGameMode;

    void Save();
    void SaveDataMode(DataMode& dataMode);
    void Load();
    void CreateNewData();
    DataMode* FindDataMode(GameMode dataGameMode);
    // A record for every mode that the list lacks, so that FindDataMode always finds one.
    void AddMissingModes();

    std::string ToText() const;
    // Reads only "jsonGameMode"; none when the text is not a JSON object.
    static std::optional<DataInGame> FromText(const std::string& text);
};
