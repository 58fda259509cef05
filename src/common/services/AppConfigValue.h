#pragma once
// One typed value of the app config: a boolean, a 32-bit integer, a single- or double-precision
// number, a text, a list or a nested map.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Quillon::Common {

struct AppConfigValue;
using AppConfigList = std::vector<AppConfigValue>;
using AppConfigMap = std::map<std::string, AppConfigValue>;

struct AppConfigValue {
    using Data =
        std::variant<bool, int32_t, float, double, std::string, AppConfigList, AppConfigMap>;
    Data data;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(data);
    }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&data);
    }
};

}  // namespace Quillon::Common
