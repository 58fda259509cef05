#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/modes/DataMode.h"
#include "game/modes/JsonArray.h"

// The resume records of all modes, stored as one JSON text under "data_in_game".
struct DataInGame {
    // As for the array texts inside it: room to read a damaged text and repair its records.
    static constexpr size_t kMaxTextBytes = JsonArray::kMaxTextBytes;

    std::vector<DataMode> dataGameModes;
    std::string jsonGameMode;

    void Save();
    void SaveDataMode(DataMode& dataMode);
    // SaveDataMode, then ToText: each record is written out once for both (the game stores the
    // records after every action).
    std::string SaveDataModeText(DataMode& dataMode);
    // Only the first record of each mode is kept (the resume record's reader repairs the rest).
    void Load();
    void CreateNewData();
    DataMode* FindDataMode(GameMode dataGameMode);
    // A record for every mode that the list lacks, so that FindDataMode always finds one.
    void AddMissingModes();

    std::string ToText() const;
    // Reads only "jsonGameMode"; none when the text, or the records text in "jsonGameMode", is
    // not what the game writes or is beyond the JSON reader's bounds (kMaxTextBytes).
    static std::optional<DataInGame> FromText(const std::string& text);
};
