/*
 * Answers the HTTP routes with JSON, using a RankStore for the data. A rank request has its fields
 * checked before the store is touched; then its score is recorded for today and the board is read
 * back, so the reply already reflects that score. Rejected input gets a 400, and a std::exception
 * from the clock or the store a 500.
 */
#include "rank_server/RankService.h"

#include <httplib.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

namespace rank_server {
namespace {
using json = nlohmann::json;

constexpr size_t kMaxIdLength = 64;

void Reply(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, const std::string& message) {
    Reply(response, 400, {{"status", "error"}, {"message", message}});
}

// A whole number from 0 to `max` written in plain decimal digits.
bool ReadNumber(const std::string& text, int64_t max, int64_t& out) {
    // Ten digits hold INT32_MAX (2147483647) and reach at most 9999999999, so the int64_t sum
    // cannot overflow before it is compared with `max`.
    if (text.empty() || text.size() > 10) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return out <= max;
}

json Line(const RankLine& line) {
    return {{"rank", line.rank}, {"name", line.name}, {"score", line.score}};
}
}  // namespace

RankService::RankService(RankStore& store, std::function<int64_t()> today)
    : store_(store), today_(std::move(today)) {}

int64_t RankService::LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is added before dividing so that the day changes at local midnight: 23:30 UTC
    // with an offset of 3600 already counts as the next day.
    return (static_cast<int64_t>(now) + local.tm_gmtoff) / 86400;
}

void RankService::Install(httplib::Server& server) {
    server.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        Reply(response, 200, {{"status", "ok"}});
    });
    server.Get("/getRanks", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string id = request.get_param_value("id");
        int64_t type = 0, score = 0;
        if (id.empty() || id.size() > kMaxIdLength)
            return Refuse(response, "id must be 1 to 64 characters");
        if (!ReadNumber(request.get_param_value("type"), 2, type))
            return Refuse(response, "type must be 0, 1 or 2");
        if (!ReadNumber(request.get_param_value("score"), INT32_MAX, score)) {
            return Refuse(response, "score must be a whole number");
        }
        // Held over both Submit and Board, so no other request can change the scores between them.
        std::lock_guard lock(mutex_);
        try {
            // Read once, so the score and the board use the same day even if midnight passes in
            // between.
            const int64_t today = today_();
            store_.Submit(id, static_cast<int>(score), today);
            const RankBoardData board = store_.Board(id, static_cast<Period>(type), today);
            json ranks = json::array();
            for (const RankLine& line : board.ranks) ranks.push_back(Line(line));
            Reply(response, 200,
                  {{"status", "ok"},
                   {"data", {{"ranks", ranks}, {"playerRank", Line(board.player)}}}});
        } catch (const std::exception& e) {
            Reply(response, 500, {{"status", "error"}, {"message", e.what()}});
        }
    });
}

}  // namespace rank_server
