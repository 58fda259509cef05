/*
 * Converts one undo step to and from JSON. Save turns three of the integer lists into text
 * members, ToJsonObject writes lists and texts side by side, and FromJsonObject reads back the
 * lists but not the texts, which stay empty until Save runs again.
 */
#include "game/modes/DataPlacePiece.h"

#include <nlohmann/json.hpp>

#include "game/modes/JsonArray.h"
#include "game/modes/JsonRead.h"

using json = nlohmann::ordered_json;

void DataPlacePiece::Save() {
    // The parentheses matter: json{pieces} may wrap the list in a second array.
    dataPieces = JsonArray::ToJson(json(pieces));
    datablocksHideIndex = JsonArray::ToJson(json(blocksHideIndex));
    datablocksShowIndex = JsonArray::ToJson(json(blocksShowIndex));
}

json DataPlacePiece::ToJsonObject() const {
    json o = json::object();
    o["blocksShowIndex"] = blocksShowIndex;
    o["blocksHideIndex"] = blocksHideIndex;
    o["pieces"] = pieces;
    o["DestroyLine"] = DestroyLine;
    o["dataPosition"] = dataPosition;
    o["dataPieces"] = dataPieces;
    o["dataPiecesShape"] = dataPiecesShape;
    o["datablocksHideIndex"] = datablocksHideIndex;
    o["datablocksShowIndex"] = datablocksShowIndex;
    o["dataBombsIndex"] = dataBombsIndex;
    // A step without the earlier position leaves these keys out, and their absence is what the
    // reader goes by.
    if (hasBefore) {
        o["blocksBefore"] = blocksBefore;
        o["colorsBefore"] = colorsBefore;
        json bombs = json::array();
        for (const BombDetail& b : bombsBefore) bombs.push_back(b.ToJsonObject());
        o["bombsBefore"] = bombs;
        o["rotationsBefore"] = rotationsBefore;
        o["stepBombBefore"] = stepBombBefore;
    }
    return o;
}

DataPlacePiece DataPlacePiece::FromJsonObject(const json& node) {
    DataPlacePiece d;
    d.blocksShowIndex = JsonRead::IntList(node, "blocksShowIndex");
    d.blocksHideIndex = JsonRead::IntList(node, "blocksHideIndex");
    d.pieces = JsonRead::IntTriple(node, "pieces", {0, 0, 0});
    d.DestroyLine = JsonRead::Bool(node, "DestroyLine");
    // This array stands for the whole group: without it hasBefore stays false and the other four
    // keys are ignored, even if present.
    if (JsonRead::Array(node, "blocksBefore")) {
        d.hasBefore = true;
        d.blocksBefore = JsonRead::IntList(node, "blocksBefore");
        d.colorsBefore = JsonRead::IntList(node, "colorsBefore");
        if (const json* bombs = JsonRead::Array(node, "bombsBefore")) {
            for (const json& b : *bombs) d.bombsBefore.push_back(BombDetail::FromJsonObject(b));
        }
        d.rotationsBefore = JsonRead::IntTriple(node, "rotationsBefore", {0, 0, 0});
        d.stepBombBefore = JsonRead::Int(node, "stepBombBefore");
    }
    return d;
}
