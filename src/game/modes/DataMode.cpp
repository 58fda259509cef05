/*
 * Holds the undo steps, reset and JSON form of one mode's resume record. Save refreshes the text
 * copy of the steps and has to run before ToJsonObject, which writes jsonPlacePieces as it stands.
 * FromJsonObject reads the steps from their array and leaves that text empty until the next Save.
 */
#include "game/modes/DataMode.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/modes/JsonArray.h"
#include "game/modes/JsonRead.h"
#include "platform/services/Log.h"

using json = nlohmann::ordered_json;

bool DataMode::HasPieces() const {
    // {0, -1, 5} gives true and {0, 0, -1} false, so a tray holding only template 0 needs
    // exactTray to be told from an empty one.
    return std::any_of(pieces.begin(), pieces.end(), [](int p) { return p != 0 && p != -1; });
}

void DataMode::AddDataPlacePiece(DataPlacePiece data) {
    // The oldest step makes room for the new one: with four held, a fifth pushes out the first.
    if (dataPlacePieces.size() >= kMaxSteps) dataPlacePieces.erase(dataPlacePieces.begin());
    dataPlacePieces.push_back(std::move(data));
}

// gameMode and bestScore outlive the game. bombDetails and stepBomb are not touched either, and
// jsonPlacePieces keeps the old steps until the next Save.
void DataMode::ClearData() {
    currentScore = 0;
    freeReviveUsed = false;
    secondChanceUsed = false;
    dataPlacePieces.clear();
    blocksModeIndex.clear();
    blocksModeColor.clear();
    pieces = {0, 0, 0};
    piecesRotation = {0, 0, 0};
    lostToBomb = false;
    assisted = false;
}

void DataMode::Save() {
    json steps = json::array();
    for (DataPlacePiece& step : dataPlacePieces) {
        // Fills the step's own text members first, since its ToJsonObject only copies them.
        step.Save();
        steps.push_back(step.ToJsonObject());
    }
    jsonPlacePieces = JsonArray::ToJson(steps);
}

json DataMode::ToJsonObject() const {
    // ordered_json keeps keys in the order they are added, so the order of these lines is the
    // order in the stored text.
    json o = json::object();
    o["gameMode"] = static_cast<int>(gameMode);
    o["freeReviveUsed"] = freeReviveUsed;
    o["secondChanceUsed"] = secondChanceUsed;
    o["currentScore"] = currentScore;
    o["bestScore"] = bestScore;
    json steps = json::array();
    for (const DataPlacePiece& step : dataPlacePieces) steps.push_back(step.ToJsonObject());
    o["dataPlacePieces"] = steps;
    o["blocksModeIndex"] = blocksModeIndex;
    o["pieces"] = pieces;
    json bombs = json::array();
    for (const BombDetail& b : bombDetails) bombs.push_back(b.ToJsonObject());
    o["bombDetails"] = bombs;
    o["stepBomb"] = stepBomb;
    o["jsonPlacePieces"] = jsonPlacePieces;
    o["blocksModeColor"] = blocksModeColor;
    o["piecesRotation"] = piecesRotation;
    o["lostToBomb"] = lostToBomb;
    if (assisted) o["assisted"] = true;
    return o;
}

DataMode DataMode::FromJsonObject(const json& node) {
    DataMode d;
    const int mode = JsonRead::Int(node, "gameMode");
    // A number outside 0 to 2 falls back to CLASSIC, so the cast never makes a mode outside that
    // range.
    d.gameMode = mode >= 0 && mode <= 2 ? static_cast<GameMode>(mode) : GameMode::CLASSIC;
    d.freeReviveUsed = JsonRead::Bool(node, "freeReviveUsed");
    d.secondChanceUsed = JsonRead::Bool(node, "secondChanceUsed");
    d.currentScore = JsonRead::Int(node, "currentScore");
    d.bestScore = JsonRead::Int(node, "bestScore");
    if (const json* steps = JsonRead::Array(node, "dataPlacePieces")) {
        // Play keeps the newest kMaxSteps; the older steps of a damaged record are not even read
        // (a stored text may list a million).
        const size_t first = steps->size() > kMaxSteps ? steps->size() - kMaxSteps : 0;
        if (first > 0) {
            platform::Log::Warning("Resume record: " + std::to_string(steps->size()) +
                                   " undo steps stored; the newest " + std::to_string(kMaxSteps) +
                                   " read");
        }
        // With six stored steps, first is 2 and steps 2 to 5 are read, oldest first, as
        // AddDataPlacePiece keeps them.
        for (size_t i = first; i < steps->size(); ++i) {
            d.dataPlacePieces.push_back(DataPlacePiece::FromJsonObject((*steps)[i]));
        }
    }
    d.blocksModeIndex = JsonRead::IntList(node, "blocksModeIndex");
    d.pieces = JsonRead::IntTriple(node, "pieces", {0, 0, 0});
    if (const json* bombs = JsonRead::Array(node, "bombDetails")) {
        for (const json& b : *bombs) d.bombDetails.push_back(BombDetail::FromJsonObject(b));
    }
    d.stepBomb = JsonRead::Int(node, "stepBomb");
    d.blocksModeColor = JsonRead::IntList(node, "blocksModeColor");
    d.piecesRotation = JsonRead::IntTriple(node, "piecesRotation", {0, 0, 0});
    // The key's presence is the sign, not its values: ToJsonObject writes it even when no piece is
    // turned.
    d.exactTray = JsonRead::Array(node, "piecesRotation") != nullptr;
    d.lostToBomb = JsonRead::Bool(node, "lostToBomb");
    d.assisted = JsonRead::Bool(node, "assisted");
    return d;
}
