#pragma once
// Names of parameterized cases, for test names and failure messages. A test name takes letters,
// digits and underscores only, so every other run of characters becomes one underscore
// ("half size, width" -> "half_size_width").
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "unnamed" : name;
}

// The name generator of a table whose cases carry a `name`.
struct ByCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};
