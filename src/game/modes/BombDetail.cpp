/*
 * Converts a bomb to and from JSON under the same two member names, so both functions must change
 * together or stored bombs no longer read back.
 */
#include "game/modes/BombDetail.h"

#include <nlohmann/json.hpp>

#include "game/modes/JsonRead.h"

nlohmann::ordered_json BombDetail::ToJsonObject() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["bombIndex"] = bombIndex;
    o["stepBomb"] = stepBomb;
    return o;
}

BombDetail BombDetail::FromJsonObject(const nlohmann::ordered_json& node) {
    BombDetail d;
    d.bombIndex = JsonRead::Int(node, "bombIndex");
    d.stepBomb = JsonRead::Int(node, "stepBomb");
    return d;
}
