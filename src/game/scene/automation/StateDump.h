#pragma once
#include <nlohmann/json_fwd.hpp>

struct GameScene;

// The game's state as one JSON object, for automation scripts and end-to-end tests.
class StateDump {
public:
    static nlohmann::ordered_json Capture(GameScene& scene);
    // The member at a dotted path ("score", "board.0", "tray.2"); null when there is none.
    static const nlohmann::ordered_json* Find(const nlohmann::ordered_json& dump, const std::string& path);
};
