#pragma once
// The table of the app config: typed values by key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/services/AppConfigValue.h"

namespace Quillon::Common {

struct AppConfig {
    // A small table of switches; a body beyond this is not one.
    static constexpr size_t kMaxBodyBytes = 256 * 1024;

    AppConfigMap dict;

    // The body of a downloaded file, {"dict": {...}}, with each value typed by its JSON form:
    // true/false booleans, numbers without a decimal point 32-bit integers, other numbers
    // doubles, strings texts, arrays lists and objects nested maps. Nothing when the body is not
    // of that form, or is longer than kMaxBodyBytes or nested deeper than the JSON reader's
    // limit (logged).
    static std::optional<AppConfig> Parse(std::string_view body);

    // The value under the key when it holds exactly a T; else null.
    template <class T>
    const T* Find(const std::string& key) const {
        auto found = dict.find(key);
        return found == dict.end() ? nullptr : found->second.As<T>();
    }
};

}  // namespace Quillon::Common
