/*
 * Keeps up to three layers for each key, a registered default, a value from the settings file and
 * an override, and works out the value in effect. Register, UseFileValues and ApplyOverride each
 * change one layer and then resolve again, so the layers may arrive in any order. Get returns the
 * resolved value, and the typed getters pass it through Typed to check its kind. mutex_ guards the
 * map and the path and is not recursive, so code holding it reads filePath_ directly instead of
 * calling FilePath.
 */
#include "platform/services/Settings.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/services/AtomicFile.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/XdgFolders.h"

namespace platform {
namespace {

// The value as the default's kind, or nothing. A float setting also takes a whole number and an
// integer setting a whole number written with a fraction (2.0); numbers out of the range of
// an int or a float are refused. Every other kind must match exactly.
std::optional<nlohmann::json> AsKindOf(const nlohmann::json& defaultValue,
                                       const nlohmann::json& value) {
    // A whole number passes for a float setting but is handed back unconverted; GetFloat converts
    // it on reading.
    if (defaultValue.is_number_float()) {
        if (!Json::ToFloat(value)) return std::nullopt;
    } else if (defaultValue.is_number_integer()) {
        // Returns the converted number, so 2.0 is kept as the integer 2. Testing is_number_integer
        // rather than type() matters, because the JSON library has separate signed and unsigned
        // types and both count here.
        if (std::optional<int> whole = Json::ToInteger<int>(value)) return *whole;
        return std::nullopt;
    } else if (!defaultValue.is_null() && defaultValue.type() != value.type()) {
        // A null default has no kind to compare with, so such a setting takes any value.
        return std::nullopt;
    }
    return value;
}

// The order of the tests matters: the out-of-range cases must come before the plain ones, and
// integers before numbers, because is_number is true for integers as well.
std::string KindName(const nlohmann::json& value) {
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_integer() && !Json::ToInteger<int>(value)) return "an integer out of range";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number() && !Json::ToFloat(value)) return "a number out of range";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    return "null";
}

std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    quoted.append(key);
    quoted += '"';
    return quoted;
}

void WarnWrongKind(std::string_view key, const std::string& layer, const nlohmann::json& value,
                   const nlohmann::json& defaultValue, const char* instead) {
    Log::Warning("Settings: " + Quoted(key) + " " + layer + " is " + KindName(value) +
                 ", expected " + KindName(defaultValue) + "; using " + instead);
}

// Counts the single-character insertions, deletions and replacements that turn one string into the
// other, keeping one row of the table. After round i, row[j] is the distance between the first i
// characters of a and the first j of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so
// the result is 1.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's row[j - 1], which the inner loop has already overwritten by
        // the time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "audio.volume" gives "audio"; a key without a dot is its own area.
std::string_view Area(std::string_view key) {
    return key.substr(0, key.find('.'));
}

// The registered key nearest to `key`, preferring those of its area; empty when none is.
std::string NearestKey(std::string_view key, const std::vector<std::string_view>& known) {
    std::string_view best;
    bool bestSameArea = false;
    size_t bestDistance = 0;
    for (std::string_view candidate : known) {
        const bool sameArea = Area(candidate) == Area(key);
        const size_t distance = EditDistance(key, candidate);
        // A key of the same area beats one of another area at any distance; distance decides only
        // between equals. On a tie the earlier candidate stays.
        if (best.empty() || (sameArea && !bestSameArea) ||
            (sameArea == bestSameArea && distance < bestDistance)) {
            best = candidate;
            bestSameArea = sameArea;
            bestDistance = distance;
        }
    }
    return std::string(best);
}

}  // namespace

Settings& Settings::Instance() {
    static Settings instance;
    return instance;
}

std::filesystem::path Settings::DefaultFilePath() {
    return XdgFolders::ConfigHome() / "lattix" / "settings.json";
}

Settings::Settings() : filePath_(DefaultFilePath()) {}

void Settings::Register(const std::string& key, nlohmann::json defaultValue,
                        std::string description) {
    std::lock_guard lock(mutex_);
    // Finds the entry that the file or an override may already have made for this key, or creates
    // one, so values that came early meet their default here.
    Setting& setting = settings_[key];
    setting.registered = Entry{key, std::move(defaultValue), std::move(description)};
    Resolve(setting);
}

std::vector<Settings::Entry> Settings::Registered() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    for (const auto& [key, setting] : settings_) {
        if (setting.registered) entries.push_back(*setting.registered);
    }
    return entries;
}

// Changes only the path; the values loaded before stay until the next load.
void Settings::SetFilePath(std::filesystem::path path) {
    std::lock_guard lock(mutex_);
    filePath_ = std::move(path);
}

std::filesystem::path Settings::FilePath() const {
    std::lock_guard lock(mutex_);
    return filePath_;
}

bool Settings::LoadFile() {
    // Takes a copy under the lock and lets go of it, so reading and parsing the file do not block
    // other threads.
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Drops the values of an earlier load, so that settings fall back to their defaults or
        // overrides once the file is gone.
        UseFileValues(nullptr);
        return true;
    }
    const std::optional<std::string> text = AtomicFile::Read(path, kMaxFileBytes);
    if (!text) {
        Log::Warning("Settings: " + path.string() + " cannot be read; its values are ignored");
        UseFileValues(nullptr);
        return false;
    }
    return LoadText(*text);
}

bool Settings::LoadText(std::string_view text) {
    std::string why;
    const std::optional<nlohmann::json> document = Json::Parse(text, kMaxFileBytes, &why);
    if (document && !document->is_object()) why = "not a JSON object";
    // Unusable text also clears the earlier file values; it does not leave the last good ones in
    // force.
    const bool usable = document && document->is_object();
    if (!usable) {
        Log::Warning("Settings: " + FilePath().string() + " is " + why +
                     "; its values are ignored");
    }
    UseFileValues(usable ? &*document : nullptr);
    return usable;
}

void Settings::UseFileValues(const nlohmann::json* document) {
    std::lock_guard lock(mutex_);
    // Every key is cleared first, since a key absent from the new document would otherwise keep
    // its old value.
    for (auto& [key, setting] : settings_) setting.fromFile.reset();
    if (document) {
        // Keys nobody has registered are stored as well, for a later Register to pick up or
        // WarnUnknownKeys to report.
        for (auto& [key, value] : document->items()) settings_[key].fromFile = value;
    }
    // Runs under the same lock as the changes above, so a reader sees either the old set of values
    // or the new one.
    ResolveAll();
}

bool Settings::ApplyOverride(std::string_view keyEqualsValue) {
    // Splits at the first '=', so "a=b=c" sets "a" to "b=c". An empty key is refused, an empty
    // value is not.
    const size_t equals = keyEqualsValue.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        Log::Warning("Settings: --set expects KEY=VALUE, got " + Quoted(keyEqualsValue));
        return false;
    }
    const std::string key(keyEqualsValue.substr(0, equals));
    const std::string text(keyEqualsValue.substr(equals + 1));
    std::optional<nlohmann::json> parsed = Json::Parse(text);

    std::lock_guard lock(mutex_);
    Setting& setting = settings_[key];
    setting.fromOverride = parsed ? std::move(*parsed) : nlohmann::json(text);
    // The raw text is kept because the setting's kind may not be known yet. "name=123" parses as a
    // number, and Resolve needs the text to give a string setting "123".
    setting.overrideText = text;
    Resolve(setting);
    return true;
}

void Settings::WarnUnknownKeys() const {
    std::lock_guard lock(mutex_);
    // These views point at the map's own keys, so they hold only while the lock keeps the map
    // unchanged.
    std::vector<std::string_view> known;
    for (const auto& [key, setting] : settings_) {
        if (setting.registered) known.push_back(key);
    }
    for (const auto& [key, setting] : settings_) {
        // An entry can have no layer at all, for example when a reloaded file no longer has an
        // unregistered key; there is nothing to report then.
        if (setting.registered || (!setting.fromFile && !setting.fromOverride)) continue;
        const std::string where = setting.fromOverride ? "from --set" : "in " + filePath_.string();
        const std::string nearest = NearestKey(key, known);
        Log::Warning("Settings: " + Quoted(key) + " " + where + " is not a known key" +
                     (nearest.empty() ? std::string() : "; the nearest is " + Quoted(nearest)));
    }
}

nlohmann::json Settings::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = settings_.find(key);
    if (found == settings_.end() || !found->second.registered) {
        Log::Warning("Settings: " + Quoted(key) + " is not registered");
        return nullptr;
    }
    // Returned as a copy, so the caller can use it after the lock is released.
    return found->second.effective;
}

std::string Settings::GetString(std::string_view key) const {
    // Only the kind of the second argument counts, not its value; the same goes for the getters
    // below.
    auto value = Typed(key, "");
    return value ? value->get<std::string>() : std::string();
}

int Settings::GetInt(std::string_view key) const {
    auto value = Typed(key, 0);
    return value ? Json::ToInteger<int>(*value).value_or(0) : 0;
}

float Settings::GetFloat(std::string_view key) const {
    // Must be 0.0 and not 0: an integer here would make AsKindOf refuse a value such as 0.5.
    auto value = Typed(key, 0.0);
    return value ? Json::ToFloat(*value).value_or(0.0f) : 0.0f;
}

bool Settings::GetBool(std::string_view key) const {
    auto value = Typed(key, false);
    return value ? value->get<bool>() : false;
}

std::optional<nlohmann::json> Settings::Typed(std::string_view key, nlohmann::json kind) const {
    nlohmann::json value = Get(key);
    // Either the key is not registered, which Get has already logged, or the value in effect is
    // null; the getters then return their zero or empty value.
    if (value.is_null()) return std::nullopt;
    if (std::optional<nlohmann::json> typed = AsKindOf(kind, value)) return typed;
    Log::Error("Settings: " + Quoted(key) + " is " + KindName(value) + ", read as " +
               KindName(kind));
    return std::nullopt;
}

// Starts again from the default and lets each layer that fits replace the one below. With default
// 5, "x" in the file and 7 as override, it warns about the file's value and ends at 7. The caller
// must hold mutex_. An unregistered key is left alone, as there is no default to check against.
void Settings::Resolve(Setting& setting) const {
    if (!setting.registered) return;
    const Entry& entry = *setting.registered;
    setting.effective = entry.defaultValue;
    // Remembered so that a warning about the override can name the layer that really applies
    // instead.
    bool fileApplies = false;
    if (setting.fromFile) {
        std::optional<nlohmann::json> typed = AsKindOf(entry.defaultValue, *setting.fromFile);
        fileApplies = typed.has_value();
        if (fileApplies) {
            setting.effective = std::move(*typed);
        } else {
            WarnWrongKind(entry.key, "in " + filePath_.string(), *setting.fromFile,
                          entry.defaultValue, "the default");
        }
    }
    if (setting.fromOverride) {
        nlohmann::json value = *setting.fromOverride;
        // An override that parsed as something other than a string goes back to its raw text, so a
        // string setting accepts "true" or "123" without quotes.
        if (entry.defaultValue.is_string() && !value.is_string()) value = setting.overrideText;
        if (std::optional<nlohmann::json> typed = AsKindOf(entry.defaultValue, value)) {
            setting.effective = std::move(*typed);
        } else {
            WarnWrongKind(entry.key, "from --set", value, entry.defaultValue,
                          fileApplies ? "the settings file's value" : "the default");
        }
    }
}

void Settings::ResolveAll() {
    for (auto& [key, setting] : settings_) Resolve(setting);
}

}  // namespace platform
