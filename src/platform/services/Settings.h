#pragma once
// Configuration values. Each setting is registered in code with its default; the settings file
// ($XDG_CONFIG_HOME/lattix/settings.json, else ~/.config/lattix/settings.json) overrides the
// default, and `--set KEY=VALUE` overrides both. A value whose JSON type differs from the
// default's is ignored with a warning naming the key, and the layer below applies.
//
// The file and the overrides may arrive before the code that registers a key runs: values are
// kept by key and checked when both sides are known. Instance() is the process-wide set; other
// instances are independent (tests). Thread-safe. See docs/settings.md.
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
  public:
    struct Entry {
        std::string key;
        nlohmann::json defaultValue;
        std::string description;
    };

    // A file of a few dozen values; a longer one is not a settings file.
    static constexpr size_t kMaxFileBytes = 256 * 1024;

    static Settings& Instance();
    static std::filesystem::path DefaultFilePath();

    Settings();

    // Registering a key again replaces its default and description.
    void Register(const std::string& key, nlohmann::json defaultValue, std::string description);
    std::vector<Entry> Registered() const;

    void SetFilePath(std::filesystem::path path);
    std::filesystem::path FilePath() const;
    // A missing file is no error. A file that is not a JSON object (or is longer than
    // kMaxFileBytes or nested deeper than the JSON reader's limit) is ignored with a warning and
    // false.
    bool LoadFile();
    // As LoadFile() with `text` as the file's content.
    bool LoadText(std::string_view text);
    // "key=value": value as JSON when it parses, else the text itself. A string setting takes
    // the text itself whenever the JSON is not a string, so --set name=123 gives "123".
    bool ApplyOverride(std::string_view keyEqualsValue);

    // Warns of every key the file or --set gave that no code registered, naming the registered
    // key nearest to it (of the same area, the words before the first dot, when there is one).
    // Called once everything that reads settings has registered.
    void WarnUnknownKeys() const;

    // The effective value; null for a key never registered.
    nlohmann::json Get(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;

  private:
    // clang-tidy 14 sees a throw inside nlohmann::json's noexcept move constructor.
    struct Setting {  // NOLINT(bugprone-exception-escape)
        std::optional<Entry> registered;
        std::optional<nlohmann::json> fromFile;
        std::optional<nlohmann::json> fromOverride;
        std::string overrideText;
        nlohmann::json effective;
    };

    // The file's values in place of the earlier ones; none without a document.
    void UseFileValues(const nlohmann::json* document);
    void Resolve(Setting& setting) const;
    void ResolveAll();
    // The effective value when it is of `kind`, else (logged) nothing.
    std::optional<nlohmann::json> Typed(std::string_view key, nlohmann::json kind) const;

    mutable std::mutex mutex_;
    std::filesystem::path filePath_;
    std::map<std::string, Setting, std::less<>> settings_;
};

}  // namespace platform
