/*
 * Finds one member of a JSON object and converts it, handing back a default where it can't. The
 * readers all go through Member, so a node that is not an object reads like one without the
 * member.
 */
#include "game/modes/JsonRead.h"

#include "platform/services/Json.h"
#include <nlohmann/json.hpp>

namespace JsonRead {
namespace {
// The pointer leads into node itself, so it holds only as long as node lives unchanged. Array
// passes it on to its caller.
const json* Member(const json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}
std::optional<int> AsInt(const json& v) {
    return platform::Json::ToInteger<int>(v);
}
}  // namespace

int Int(const json& node, const char* key, int fallback) {
    const json* v = Member(node, key);
    return v ? AsInt(*v).value_or(fallback) : fallback;
}

bool Bool(const json& node, const char* key, bool fallback) {
    const json* v = Member(node, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// An entry that is no int is skipped, not replaced, so later ones move up: [4, null, 7] gives {4,
// 7}.
std::vector<int> IntList(const json& node, const char* key) {
    std::vector<int> out;
    const json* v = Member(node, key);
    if (!v || !v->is_array()) return out;
    for (const json& e : *v) {
        if (auto i = AsInt(e)) out.push_back(*i);
    }
    return out;
}

// Each slot falls back on its own: [5, null] with fallback {1, 2, 3} gives {5, 2, 3}. Entries past
// the third are ignored.
std::array<int, 3> IntTriple(const json& node, const char* key, std::array<int, 3> fallback) {
    const json* v = Member(node, key);
    if (!v || !v->is_array()) return fallback;
    std::array<int, 3> out = fallback;
    for (size_t i = 0; i < 3 && i < v->size(); ++i) {
        out[i] = AsInt((*v)[i]).value_or(out[i]);
    }
    return out;
}

const json* Array(const json& node, const char* key) {
    const json* v = Member(node, key);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace JsonRead
