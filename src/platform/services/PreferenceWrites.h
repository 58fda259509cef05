#pragma once
// Writes to the preferences not yet committed, coalesced: the last change of a key wins, and a
// delete-all drops everything before it.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PreferenceValue = std::variant<std::string, int, float>;

class PreferenceWrites {
  public:
    void Set(std::string_view key, PreferenceValue value);
    void Delete(std::string_view key);
    void DeleteAll();
    // Appends writes made after these ones.
    void Append(PreferenceWrites&& later);

    bool Empty() const { return !deletesAll_ && changes_.empty(); }
    // Applied before `changes`.
    bool DeletesAll() const { return deletesAll_; }
    // Nothing for a deleted key.
    const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& Changes() const {
        return changes_;
    }

  private:
    void Change(std::string_view key, std::optional<PreferenceValue> value);

    bool deletesAll_ = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> changes_;
};

}  // namespace platform
