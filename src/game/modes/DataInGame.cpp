#include "game/modes/DataInGame.h"

#include <nlohmann/json.hpp>

#include "game/modes/JsonArray.h"
#include "platform/services/Json.h"

using json = nlohmann::ordered_json;

namespace {
std::string RecordsText(const std::vector<DataMode>& records) {
    json array = json::array();
    for (const DataMode& m : records) array.push_back(m.ToJsonObject());
    return JsonArray::ToJson(array);
}
}  // namespace

void DataInGame::Save() {
    for (DataMode& m : dataGameModes) m.Save();
    jsonGameMode = RecordsText(dataGameModes);
}

void DataInGame::SaveDataMode(DataMode& dataMode) {
    dataMode.Save();
    jsonGameMode = RecordsText(dataGameModes);
}

void DataInGame::Load() {
    dataGameModes.clear();
    if (jsonGameMode.empty()) {
        CreateNewData();
        return;
    }
    for (const json& record : JsonArray::FromJson(jsonGameMode)) {
        DataMode mode = DataMode::FromJsonObject(record);
        // Only the first record of a mode is ever found; more would only be stored again.
        if (FindDataMode(mode.gameMode)) continue;
        dataGameModes.push_back(std::move(mode));
    }
}

void DataInGame::CreateNewData() {
    for (GameMode mode : kAllGameModes) {
        DataMode m;
        m.gameMode = mode;
        m.bestScore = 0;
        dataGameModes.push_back(std::move(m));
    }
    Save();
}

DataMode* DataInGame::FindDataMode(GameMode dataGameMode) {
    for (DataMode& m : dataGameModes) {
        if (m.gameMode == dataGameMode) return &m;
    }
    return nullptr;
}

void DataInGame::AddMissingModes() {
    for (GameMode mode : kAllGameModes) {
        if (FindDataMode(mode)) continue;
        DataMode m;
        m.gameMode = mode;
        dataGameModes.push_back(std::move(m));
    }
}

std::string DataInGame::ToText() const {
    json o = json::object();
    json array = json::array();
    for (const DataMode& m : dataGameModes) array.push_back(m.ToJsonObject());
    o["dataGameModes"] = array;
    o["jsonGameMode"] = jsonGameMode;
    return o.dump();
}

std::optional<DataInGame> DataInGame::FromText(const std::string& text) {
    std::optional<json> parsed = platform::Json::ParseOrdered(text, kMaxTextBytes);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    DataInGame data;
    auto it = parsed->find("jsonGameMode");
    if (it != parsed->end() && it->is_string()) data.jsonGameMode = it->get<std::string>();
    // A records text that holds no records (or is beyond the reader's bounds) is as unreadable
    // as the text around it.
    if (!data.jsonGameMode.empty() && !JsonArray::Read(data.jsonGameMode)) return std::nullopt;
    return data;
}
