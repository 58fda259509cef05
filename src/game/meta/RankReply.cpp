#include "game/meta/RankReply.h"

#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace {
// The body as a JSON object whose "status" is "ok", or null with the reason.
std::optional<json> CountingBody(int httpStatus, const std::string& body, std::string& why) {
    if (httpStatus != 200) {
        why = "HTTP status " + std::to_string(httpStatus);
        return std::nullopt;
    }
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "the reply is not a JSON object";
        return std::nullopt;
    }
    auto status = doc.find("status");
    if (status == doc.end() || !status->is_string() || status->get<std::string>() != "ok") {
        why = "the reply's status is not \"ok\"";
        return std::nullopt;
    }
    return doc;
}

bool ReadInt(const json& line, const char* key, int& out) {
    auto it = line.find(key);
    if (it == line.end() || it->is_null()) {
        out = 0;
        return true;
    }
    if (!it->is_number_integer()) return false;
    const int64_t value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool RankReply::ReadRankInfo(const json& line, RankInfo& out, std::string& why) {
    if (!line.is_object()) {
        why = "a rank line is not an object";
        return false;
    }
    if (!ReadInt(line, "rank", out.rank) || !ReadInt(line, "score", out.score)) {
        why = "a rank line's \"rank\" or \"score\" is not an integer";
        return false;
    }
    auto name = line.find("name");
    if (name == line.end() || name->is_null()) {
        out.name.clear();
    } else if (name->is_string()) {
        out.name = name->get<std::string>();
    } else {
        why = "a rank line's \"name\" is not a text";
        return false;
    }
    return true;
}

std::optional<RankBoard> RankReply::ParseRanks(int httpStatus, const std::string& body,
                                               std::string& why) {
    const std::optional<json> doc = CountingBody(httpStatus, body, why);
    if (!doc) return std::nullopt;
    static const json kEmpty = json::object();
    const json& data = doc->contains("data") ? (*doc)["data"] : kEmpty;
    if (!data.is_object()) {
        why = "\"data\" is not an object";
        return std::nullopt;
    }
    RankBoard board;
    if (auto ranks = data.find("ranks"); ranks != data.end() && !ranks->is_null()) {
        if (!ranks->is_array()) {
            why = "\"ranks\" is not an array";
            return std::nullopt;
        }
        for (const json& line : *ranks) {
            RankInfo info;
            if (!ReadRankInfo(line, info, why)) return std::nullopt;
            board.ranks.push_back(std::move(info));
        }
    }
    if (auto player = data.find("playerRank"); player != data.end() && !player->is_null()) {
        if (!ReadRankInfo(*player, board.playerRank, why)) return std::nullopt;
    }
    return board;
}

bool RankReply::ParsePing(int httpStatus, const std::string& body, std::string& why) {
    return CountingBody(httpStatus, body, why).has_value();
}
