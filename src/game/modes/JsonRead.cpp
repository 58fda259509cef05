#include "game/modes/JsonRead.h"

#include <nlohmann/json.hpp>

namespace JsonRead {
namespace {
const json* Member(const json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}
bool IsInt(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }
}  // namespace

int Int(const json& node, const char* key, int fallback) {
    const json* v = Member(node, key);
    return v && IsInt(*v) ? v->get<int>() : fallback;
}

bool Bool(const json& node, const char* key, bool fallback) {
    const json* v = Member(node, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::vector<int> IntList(const json& node, const char* key) {
    std::vector<int> out;
    const json* v = Member(node, key);
    if (!v || !v->is_array()) return out;
    for (const json& e : *v) {
        if (IsInt(e)) out.push_back(e.get<int>());
    }
    return out;
}

std::array<int, 3> IntTriple(const json& node, const char* key, std::array<int, 3> fallback) {
    const json* v = Member(node, key);
    if (!v || !v->is_array()) return fallback;
    std::array<int, 3> out = fallback;
    for (size_t i = 0; i < 3 && i < v->size(); ++i) {
        if (IsInt((*v)[i])) out[i] = (*v)[i].get<int>();
    }
    return out;
}

const json* Array(const json& node, const char* key) {
    const json* v = Member(node, key);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace JsonRead
