#pragma once
// The replay file: JSON lines. First a header with what the game starts from (seed, screen,
// settings, the player's stored data), then one line per frame with its time step, the input
// events it took and the calls made on the game just before it, and now and then a state hash.
// See docs/automation.md.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/flow/GameMode.h"
#include "platform/engine/Input.h"

struct ReplayHeader {
    uint64_t seed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
    bool withSound = true;
    std::vector<std::string> settings;    // KEY=VALUE, as given on the command line
    nlohmann::ordered_json settingsFile;  // the settings file's object; null when there was none
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();  // key -> string, int, float
    std::optional<std::string> save;                                  // save.json as it was
};

// A call made on the game between two frames: by the platform (pause, resume, a player at the
// window or not) or by a script (its `start MODE`, which picks the mode and starts a game through
// the menu).
struct ReplayCall {
    enum class Kind { Pause, Resume, PlayerPresent, PlayerAway, Start };
    Kind kind = Kind::Pause;
    GameMode mode = GameMode::CLASSIC;  // Start
    bool operator==(const ReplayCall&) const = default;
};

struct ReplayFrame {
    double dt = 0;
    std::vector<platform::InputEvent> events;
    std::vector<ReplayCall> calls;              // made before the frame, in this order
    std::optional<std::pair<int, int>> screen;  // the screen size, when it changed before the frame
};

struct ReplayCheck {
    int64_t frame = 0;  // the state at the end of this frame
    uint64_t hash = 0;
    bool end = false;  // the last frame of the recording
};

class ReplayFile {
  public:
    using Line = std::variant<ReplayHeader, ReplayFrame, ReplayCheck>;

    // The header carries the stored data of the recording (save file, preferences, settings).
    static constexpr size_t kMaxLineBytes = 64 * 1024 * 1024;
    static constexpr int kMaxScreenSide = 16384;

    static std::string HeaderLine(const ReplayHeader& header);
    static std::string FrameLine(const ReplayFrame& frame);
    static std::string CheckLine(const ReplayCheck& check);
    // Nothing (with `error` saying why) for a line that is none of the three, is beyond the
    // JSON reader's bounds, or holds a number out of range (positions and steps must be finite).
    static std::optional<Line> Parse(std::string_view text, std::string& error);

    // The key's name in replays and scripts ("Return", "1", "R"…), and back.
    static std::string KeyName(platform::KeyCode key);
    static std::optional<platform::KeyCode> KeyByName(const std::string& name);

    static std::string HashText(uint64_t hash);  // 16 hex digits
    static std::optional<uint64_t> ParseHash(const std::string& text);
};
