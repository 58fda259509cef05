#include "game/modes/DataInGame.h"

#include <nlohmann/json.hpp>

#include "game/modes/JsonArray.h"
#include "platform/services/Json.h"

using json = nlohmann::ordered_json;

namespace {
// Each record's text, as its JSON object dumps.
std::vector<std::string> RecordTexts(const std::vector<DataMode>& records) {
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const DataMode& m : records) texts.push_back(m.ToJsonObject().dump());
    return texts;
}

// The texts as a JSON array's dump: "[a,b,c]".
std::string ArrayText(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        out += texts[i];
    }
    out += ']';
    return out;
}

// What JsonArray::ToJson gives for the records' array, written from their texts.
std::string RecordsText(const std::vector<std::string>& texts) {
    return JsonArray::WrapText(ArrayText(texts));
}

// The stored text: the records, then the records text (as a JSON object of the two dumps).
std::string StoredText(const std::vector<std::string>& texts, const std::string& jsonGameMode) {
    return "{\"dataGameModes\":" + ArrayText(texts) + ",\"jsonGameMode\":" + json(jsonGameMode).dump() +
           "}";
}
}  // namespace

void DataInGame::Save() {
    for (DataMode& m : dataGameModes) m.Save();
    jsonGameMode = RecordsText(RecordTexts(dataGameModes));
}

void DataInGame::SaveDataMode(DataMode& dataMode) {
    dataMode.Save();
    jsonGameMode = RecordsText(RecordTexts(dataGameModes));
}

std::string DataInGame::SaveDataModeText(DataMode& dataMode) {
    dataMode.Save();
    const std::vector<std::string> texts = RecordTexts(dataGameModes);
    jsonGameMode = RecordsText(texts);
    return StoredText(texts, jsonGameMode);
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
    return StoredText(RecordTexts(dataGameModes), jsonGameMode);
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
