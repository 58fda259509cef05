#pragma once
// The table of the app config: typed values by key.
#include <optional>
#include <string>
#include <string_view>

#include "common/services/AppConfigValue.h"

namespace Quillon::Common {

struct AppConfig {
    AppConfigMap dict;

    // The body of a downloaded file, {"dict": {...}}, with each value typed by its JSON form:
    // true/false booleans, numbers without a decimal point 32-bit integers, other numbers
    // doubles, strings texts, arrays lists and objects nested maps. Nothing when the body is not
    // of that form.
    static std::optional<AppConfig> Parse(std::string_view body);

    // The value under the key when it holds exactly a T; else null.
    template <class T>
    const T* Find(const std::string& key) const {
        auto found = dict.find(key);
        return found == dict.end() ? nullptr : found->second.As<T>();
    }
};

}  // namespace Quillon::Common
