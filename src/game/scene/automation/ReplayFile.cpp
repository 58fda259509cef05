/*
 * Converts between replay structures and lines of JSON text, one object to a line. The writers
 * HeaderLine, FrameLine and CheckLine build an object and dump it; Parse reads a line back, tells
 * its kind by the key it holds, and hands it to the matching reader. Event and key names come from
 * tables used in both directions, while the other spellings stand once in a writer and once in a
 * reader and must be kept the same. A reader that refuses a line returns nothing and leaves the
 * reason in error.
 */
#include "game/scene/automation/ReplayFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/services/Json.h"

using json = nlohmann::ordered_json;
using platform::InputEvent;
using platform::KeyCode;

namespace {
using EventType = InputEvent::Type;

// Read in both directions, by NameOf and ValueOf. Renaming an entry makes files already recorded
// unreadable at that event.
constexpr std::array<std::pair<EventType, const char*>, 7> kEventNames{{
    {EventType::PointerDown, "down"},
    {EventType::PointerMove, "move"},
    {EventType::PointerUp, "up"},
    {EventType::KeyDown, "keydown"},
    {EventType::KeyUp, "keyup"},
    {EventType::Text, "text"},
    {EventType::Scroll, "scroll"},
}};

// None stands first because NameOf falls back to the first entry, so a key without a line here is
// written as None. The count must match the list: a larger one would leave entries with a null
// name, which ValueOf would compare with a string.
constexpr std::array<std::pair<KeyCode, const char*>, 22> kKeyNames{{
    {KeyCode::None, "None"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::F11, "F11"},
    {KeyCode::Space, "Space"},
    {KeyCode::Digit1, "1"},
    {KeyCode::Digit2, "2"},
    {KeyCode::Digit3, "3"},
    {KeyCode::R, "R"},
    {KeyCode::H, "H"},
    {KeyCode::U, "U"},
    {KeyCode::D, "D"},
    {KeyCode::Shift, "Shift"},
}};

// The table must not be empty, as its first entry is the answer for an unlisted value.
template <class Enum, size_t N>
const char* NameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
    for (const auto& [v, name] : table) {
        if (v == value) return name;
    }
    return table[0].second;
}

template <class Enum, size_t N>
std::optional<Enum> ValueOf(const std::array<std::pair<Enum, const char*>, N>& table,
                            const std::string& name) {
    for (const auto& [v, n] : table) {
        if (name == n) return v;
    }
    return std::nullopt;
}

// Gives a shared null value for a missing key, so that callers can test the type straight away.
// Otherwise the reference points into j and lives no longer than it does.
const json& Member(const json& j, const char* key) {
    static const json none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

// Written as the float's exact value, so that it reads back as the very same float.
double Exact(float value) {
    return static_cast<double>(value);
}

// Writes only the fields that belong to the event's type; EventFromJson asks for the same ones
// back.
json EventToJson(const InputEvent& e) {
    json j = json::object();
    j["t"] = NameOf(kEventNames, e.type);
    switch (e.type) {
        case EventType::PointerDown:
        case EventType::PointerMove:
        case EventType::PointerUp:
            j["x"] = Exact(e.position.x);
            j["y"] = Exact(e.position.y);
            if (e.pointer == platform::PointerType::Mouse) j["pointer"] = "mouse";  // else a finger
            break;
        case EventType::KeyDown:
        case EventType::KeyUp:
            j["key"] = NameOf(kKeyNames, e.key);
            break;
        case EventType::Text:
            j["text"] = e.text;
            break;
        case EventType::Scroll:
            j["delta"] = Exact(e.scroll);
            break;
    }
    return j;
}

// Finite as a float: a recording holds no other (the writer writes nothing else as a number).
std::optional<float> Number(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return platform::Json::ToFloat(*it);
}

// [width, height], each 1 to kMaxScreenSide pixels.
std::optional<std::pair<int, int>> ScreenSize(const json& s) {
    // The shape is checked before the elements are read. A side that is no integer gives an empty
    // optional, which fits refuses along with 0 and anything above the limit.
    if (!s.is_array() || s.size() != 2) return std::nullopt;
    const std::optional<int> width = platform::Json::ToInteger<int>(s[0]);
    const std::optional<int> height = platform::Json::ToInteger<int>(s[1]);
    auto fits = [](std::optional<int> side) {
        return side && *side >= 1 && *side <= ReplayFile::kMaxScreenSide;
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return std::pair<int, int>{*width, *height};
}

std::optional<InputEvent> EventFromJson(const json& j, std::string& error) {
    // Filled in ahead so that each early return below carries it. The text stays there on success
    // too, so callers go by the result, not by error.
    error = "bad event " + platform::Json::Dump(j);
    if (!j.is_object() || !j.contains("t") || !Member(j, "t").is_string()) return std::nullopt;
    auto type = ValueOf(kEventNames, Member(j, "t").get<std::string>());
    if (!type) return std::nullopt;
    InputEvent e{*type, {}, KeyCode::None, {}, 0};
    switch (e.type) {
        case EventType::PointerDown:
        case EventType::PointerMove:
        case EventType::PointerUp: {
            auto x = Number(j, "x"), y = Number(j, "y");
            if (!x || !y) return std::nullopt;
            e.position = {*x, *y};
            // A missing pointer, which is how the writer marks a finger, leaves the default of
            // InputEvent; a value other than the two names makes the whole event invalid.
            if (const json& pointer = Member(j, "pointer"); !pointer.is_null()) {
                if (pointer != "mouse" && pointer != "touch") return std::nullopt;
                e.pointer = pointer == "mouse" ? platform::PointerType::Mouse : platform::PointerType::Touch;
            }
            break;
        }
        case EventType::KeyDown:
        case EventType::KeyUp: {
            if (!j.contains("key") || !Member(j, "key").is_string()) return std::nullopt;
            auto key = ValueOf(kKeyNames, Member(j, "key").get<std::string>());
            if (!key) return std::nullopt;
            e.key = *key;
            break;
        }
        case EventType::Text:
            if (!j.contains("text") || !Member(j, "text").is_string()) return std::nullopt;
            e.text = Member(j, "text").get<std::string>();
            break;
        case EventType::Scroll: {
            auto delta = Number(j, "delta");
            if (!delta) return std::nullopt;
            e.scroll = *delta;
            break;
        }
    }
    return e;
}

std::string CallText(const ReplayCall& call) {
    switch (call.kind) {
        case ReplayCall::Kind::Pause:
            return "pause";
        case ReplayCall::Kind::Resume:
            return "resume";
        case ReplayCall::Kind::PlayerPresent:
            return "player present";
        case ReplayCall::Kind::PlayerAway:
            return "player away";
        case ReplayCall::Kind::Start:
            return std::string("start ") + GameModeName(call.mode);
    }
    return "pause";
}

std::optional<ReplayCall> CallFromText(const std::string& text) {
    if (text == "pause") return ReplayCall{ReplayCall::Kind::Pause};
    if (text == "resume") return ReplayCall{ReplayCall::Kind::Resume};
    if (text == "player present") return ReplayCall{ReplayCall::Kind::PlayerPresent};
    if (text == "player away") return ReplayCall{ReplayCall::Kind::PlayerAway};
    // Builds the text the writer would make for each mode and compares, so a new mode in
    // kAllGameModes needs no parsing code of its own.
    for (GameMode mode : kAllGameModes) {
        if (text == std::string("start ") + GameModeName(mode)) {
            return ReplayCall{ReplayCall::Kind::Start, mode};
        }
    }
    return std::nullopt;
}

// Strict about the seed and the screen, lenient about the rest: an optional entry of the wrong
// type does not refuse the line.
std::optional<ReplayHeader> HeaderFromJson(const json& j, std::string& error) {
    ReplayHeader h;
    const json& screen = Member(j, "screen");
    // A seed of -1 is refused, being no unsigned number. This tests only the form of the screen;
    // [0, 800] passes here and fails at the range test below, with its own message.
    if (!Member(j, "seed").is_number_unsigned() || !screen.is_array() || screen.size() != 2 ||
        !screen[0].is_number() || !screen[1].is_number()) {
        error = "the header needs a seed and a screen [width, height]";
        return std::nullopt;
    }
    h.seed = Member(j, "seed").get<uint64_t>();
    const std::optional<std::pair<int, int>> size = ScreenSize(screen);
    if (!size) {
        error = "the header's screen size is out of range";
        return std::nullopt;
    }
    std::tie(h.screenWidth, h.screenHeight) = *size;
    // A sound entry that is no boolean counts as false, while a missing one leaves the header's
    // default.
    if (j.contains("sound"))
        h.withSound = Member(j, "sound").is_boolean() && Member(j, "sound").get<bool>();
    if (j.contains("settings") && Member(j, "settings").is_array()) {
        for (const json& s : Member(j, "settings")) {
            if (s.is_string()) h.settings.push_back(s.get<std::string>());
        }
    }
    if (j.contains("settingsFile") && Member(j, "settingsFile").is_object())
        h.settingsFile = Member(j, "settingsFile");
    if (j.contains("prefs") && Member(j, "prefs").is_object()) h.prefs = Member(j, "prefs");
    // The writer puts null here when there was no save file to read, and save then stays unset.
    if (j.contains("save") && Member(j, "save").is_string())
        h.save = Member(j, "save").get<std::string>();
    return h;
}

// Only dt is required, and zero is a valid step. One bad event, call or screen refuses the whole
// frame, since a replay that lacks an input could drift from the recorded hashes.
std::optional<ReplayFrame> FrameFromJson(const json& j, std::string& error) {
    ReplayFrame f;
    const json& dt = Member(j, "dt");
    if (!dt.is_number() || !std::isfinite(dt.get<double>()) || dt.get<double>() < 0) {
        error = "a frame needs a finite time step dt >= 0";
        return std::nullopt;
    }
    f.dt = dt.get<double>();
    if (j.contains("events")) {
        if (!Member(j, "events").is_array()) {
            error = "events must be a list";
            return std::nullopt;
        }
        for (const json& e : Member(j, "events")) {
            auto event = EventFromJson(e, error);
            if (!event) return std::nullopt;
            f.events.push_back(std::move(*event));
        }
    }
    if (j.contains("calls")) {
        if (!Member(j, "calls").is_array()) {
            error = "calls must be a list";
            return std::nullopt;
        }
        for (const json& c : Member(j, "calls")) {
            auto call = c.is_string() ? CallFromText(c.get<std::string>()) : std::nullopt;
            if (!call) {
                error = "unknown call " + platform::Json::Dump(c);
                return std::nullopt;
            }
            f.calls.push_back(*call);
        }
    }
    if (j.contains("screen")) {
        // No screen entry means the frame reports no new size; an entry that is present has to be
        // valid.
        f.screen = ScreenSize(Member(j, "screen"));
        if (!f.screen) {
            error = "screen must be [width, height], each 1 to " +
                    std::to_string(ReplayFile::kMaxScreenSide);
            return std::nullopt;
        }
    }
    return f;
}

std::optional<ReplayCheck> CheckFromJson(const json& j, std::string& error) {
    ReplayCheck c;
    // A missing hash is null, not a string, so it takes the same path as a malformed one.
    auto hash = Member(j, "hash").is_string()
                    ? ReplayFile::ParseHash(Member(j, "hash").get<std::string>())
                    : std::nullopt;
    const std::optional<int64_t> frame = platform::Json::ToInteger<int64_t>(Member(j, "frame"));
    if (!hash || !frame) {
        error = "a hash line needs a frame and a hash of 16 hex digits";
        return std::nullopt;
    }
    c.hash = *hash;
    c.frame = *frame;
    c.end = j.contains("end") && Member(j, "end").is_boolean() && Member(j, "end").get<bool>();
    return c;
}
}  // namespace

std::string ReplayFile::KeyName(KeyCode key) { return NameOf(kKeyNames, key); }

std::optional<KeyCode> ReplayFile::KeyByName(const std::string& name) { return ValueOf(kKeyNames, name); }

std::string ReplayFile::HashText(uint64_t hash) {
    // Sixteen digits and the closing zero. Leading zeros are kept, so 255 becomes
    // 00000000000000ff, the length ParseHash insists on.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

std::optional<uint64_t> ReplayFile::ParseHash(const std::string& text) {
    if (text.size() != 16) return std::nullopt;
    uint64_t value = 0;
    // For an unsigned value from_chars takes neither a sign nor a 0x prefix and stops at the first
    // character that is no hex digit, so the end must be checked as well as the error. Digits in
    // upper case are accepted.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The seed key is what Parse knows a header by, and the ordered JSON type keeps the keys in the
// order they are set here.
std::string ReplayFile::HeaderLine(const ReplayHeader& h) {
    json j = json::object();
    j["seed"] = h.seed;
    j["screen"] = json::array({h.screenWidth, h.screenHeight});
    j["sound"] = h.withSound;
    j["settings"] = h.settings;
    j["settingsFile"] = h.settingsFile;
    j["prefs"] = h.prefs;
    j["save"] = h.save ? json(*h.save) : json(nullptr);
    return platform::Json::Dump(j);
}

// The events list is written even when it is empty, while calls and screen appear only when the
// frame has them.
std::string ReplayFile::FrameLine(const ReplayFrame& f) {
    json j = json::object();
    j["dt"] = f.dt;
    json events = json::array();
    for (const InputEvent& e : f.events) events.push_back(EventToJson(e));
    j["events"] = std::move(events);
    if (!f.calls.empty()) {
        json calls = json::array();
        for (const ReplayCall& c : f.calls) calls.push_back(CallText(c));
        j["calls"] = std::move(calls);
    }
    if (f.screen) j["screen"] = json::array({f.screen->first, f.screen->second});
    return platform::Json::Dump(j);
}

std::string ReplayFile::CheckLine(const ReplayCheck& c) {
    json j = json::object();
    j["frame"] = c.frame;
    j["hash"] = HashText(c.hash);
    if (c.end) j["end"] = true;
    return platform::Json::Dump(j);
}

// The keys are tried in a fixed order, so a line with both seed and dt is read as a header.
std::optional<ReplayFile::Line> ReplayFile::Parse(std::string_view text, std::string& error) {
    std::string why;
    auto parsed = platform::Json::ParseOrdered(text, kMaxLineBytes, &why);
    if (!parsed || !parsed->is_object()) {
        // When parsing worked but gave, say, a list, there is no parser's reason to quote, so why
        // is left out.
        error = parsed ? "not a JSON object" : "not a JSON object: the line is " + why;
        return std::nullopt;
    }
    const json& j = *parsed;
    if (j.contains("seed")) {
        if (auto h = HeaderFromJson(j, error)) return Line{std::move(*h)};
    } else if (j.contains("dt")) {
        if (auto f = FrameFromJson(j, error)) return Line{std::move(*f)};
    } else if (j.contains("hash")) {
        if (auto c = CheckFromJson(j, error)) return Line{*c};
    } else {
        error = "neither a header, a frame nor a hash";
    }
    return std::nullopt;
}
