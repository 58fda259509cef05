/*
 * Keeps boards in Redis sorted sets and names in a hash, with a per-process name cache in front.
 * Record sends all its writes in one pipeline; Read takes one round trip for places and scores and
 * a second, through FillNamesAndMarks, for names and verified marks. The cache has its own mutex,
 * which is never held while Redis is asked. Connections come from the pool, and a failure reaches
 * the caller as StoreError, except in Healthy.
 */
#include "rank/RedisRankStore.h"

#include <memory>

#include "rank/RanksRequest.h"

namespace rank_service {
namespace {
using Type = RedisReply::Type;

// A whole score or place as Redis gives it (a text for scores, an integer for places).
int64_t Number(const RedisReply& reply) {
    // Places arrive as integers and scores as text. A nil, a sign or a fraction in the text
    // throws, so callers check for nil first where a member may be absent.
    if (reply.type == Type::Integer) return reply.integer;
    if (reply.type != Type::Text) throw StoreError("redis: a number was expected");
    const std::optional<int64_t> value =
        RanksRequest::ParseNumber(reply.text, std::numeric_limits<int64_t>::max() / 10);
    if (!value) throw StoreError("redis: not a whole number: " + reply.text.substr(0, 32));
    return *value;
}
}  // namespace

RedisRankStore::RedisRankStore(std::string host, int port, std::string prefix)
    : host_(std::move(host)),
      port_(port),
      prefix_(std::move(prefix)),
      namesKey_(prefix_ + ":names"),
      counterKey_(prefix_ + ":players"),
      pool_([this] { return std::make_unique<RedisConnection>(host_, port_, kTimeout); }) {
    pool_.Use([](RedisConnection& c) { return c.Command({"PING"}); });
}

std::string RedisRankStore::BoardKey(const PeriodSlot& slot) const {
    return "{" + prefix_ + ":" + slot.Name() + "}:best";
}

std::string RedisRankStore::VerifiedKey(const PeriodSlot& slot) const {
    return "{" + prefix_ + ":" + slot.Name() + "}:verified";
}

// Returns a copy, because another thread may clear the map as soon as the lock is released.
std::optional<std::string> RedisRankStore::CachedName(const std::string& playerId) {
    std::lock_guard lock(namesMutex_);
    const auto it = names_.find(playerId);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

void RedisRankStore::CacheName(const std::string& playerId, const std::string& name) {
    std::lock_guard lock(namesMutex_);
    // A full cache is dropped whole, which bounds memory without tracking use; the only cost is
    // asking Redis again.
    if (names_.size() >= kCachedNames) names_.clear();
    names_.emplace(playerId, name);
}

// Needs ids and lines in the same order and of equal length, with at least one id, since ZMSCORE
// without members is an error. Read meets this by always adding the player.
void RedisRankStore::FillNamesAndMarks(RedisConnection& c, const PeriodSlot& slot,
                                       const std::vector<std::string>& ids,
                                       std::vector<BoardLine>& lines) {
    RedisCommand marks{"ZMSCORE", VerifiedKey(slot)};
    marks.insert(marks.end(), ids.begin(), ids.end());
    RedisCommand missing{"HMGET", namesKey_};
    std::vector<size_t> missingLines;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (std::optional<std::string> name = CachedName(ids[i])) {
            lines[i].name = std::move(*name);
        } else {
            missing.push_back(ids[i]);
            missingLines.push_back(i);
        }
    }
    std::vector<RedisCommand> commands{marks};
    // HMGET without fields is an error and would make the whole pipeline throw, so it is sent only
    // when a name is missing.
    if (!missingLines.empty()) commands.push_back(missing);
    const std::vector<RedisReply> replies = c.Pipeline(commands);
    const std::vector<RedisReply>& verified = replies[0].elements;
    for (size_t i = 0; i < lines.size() && i < verified.size(); ++i) {
        // With a best of 500, a verified 300 leaves the line unmarked and a verified 500 marks it.
        // Nil means no verified score.
        lines[i].verified = verified[i].type == Type::Text && Number(verified[i]) >= lines[i].score;
    }
    if (missingLines.empty()) return;
    const RedisReply& found = replies[1];
    for (size_t k = 0; k < missingLines.size() && k < found.elements.size(); ++k) {
        // A player without a name yet keeps an empty one, and nothing is cached, so a later read
        // asks again.
        if (found.elements[k].type != Type::Text) continue;
        lines[missingLines[k]].name = found.elements[k].text;
        CacheName(ids[missingLines[k]], found.elements[k].text);
    }
}

std::string RedisRankStore::Name(const std::string& playerId) {
    if (std::optional<std::string> known = CachedName(playerId)) return *known;
    std::string name = pool_.Use([&](RedisConnection& c) {
        RedisReply name = c.Command({"HGET", namesKey_, playerId});
        if (name.type == Type::Text) return name.text;
        // Two servers meeting a new player at once both count; one name is kept, both unique.
        const int64_t number = Number(c.Command({"INCR", counterKey_}));
        // HSETNX leaves an existing name alone, so the HGET after it returns whichever name came
        // first. The number of the losing server is simply skipped.
        const std::vector<RedisReply> replies =
            c.Pipeline({{"HSETNX", namesKey_, playerId, "Player" + std::to_string(number)},
                        {"HGET", namesKey_, playerId}});
        if (replies[1].type != Type::Text) throw StoreError("redis: the new name is missing");
        return replies[1].text;
    });
    CacheName(playerId, name);
    return name;
}

void RedisRankStore::Record(const ScoreReport& report) {
    std::vector<RedisCommand> commands;
    const std::string score = std::to_string(report.score);
    for (const PeriodSlot& slot : report.slots) {
        // Relative, so that the board's end follows this server's clock, not Redis's.
        const std::string ttl = std::to_string(slot.SecondsLeft(report.utcSeconds) + kGraceSeconds);
        for (const std::string& key : {BoardKey(slot), VerifiedKey(slot)}) {
            // GT adds a new member but changes an existing one only for a higher score, so Redis
            // itself keeps the best without a read beforehand.
            commands.push_back({"ZADD", key, "GT", score, report.playerId});
            commands.push_back({"EXPIRE", key, ttl});
            // The board's key comes first, so an unverified score stops after it: 6 commands over
            // three slots, against 12 for a verified one.
            if (!report.verified) break;
        }
    }
    pool_.Use([&](RedisConnection& c) { return c.Pipeline(commands); });
}

Board RedisRankStore::Read(const std::string& playerId, const PeriodSlot& slot, int rows) {
    const std::string key = BoardKey(slot);
    return pool_.Use([&](RedisConnection& c) {
        // The end index is inclusive: 100 rows ask for 0 to 99. Rows must be at least 1, since 0
        // would give -1, which means the whole board.
        const std::vector<RedisReply> replies =
            c.Pipeline({{"ZREVRANGE", key, "0", std::to_string(rows - 1), "WITHSCORES"},
                        {"ZREVRANK", key, playerId},
                        {"ZSCORE", key, playerId}});
        Board board;
        const std::vector<RedisReply>& top = replies[0].elements;
        std::vector<std::string> ids;
        // Members and scores alternate, so i = 4 is the third pair and gets place 3.
        for (size_t i = 0; i + 1 < top.size(); i += 2) {
            ids.push_back(top[i].text);
            board.ranks.push_back({static_cast<int64_t>(i / 2) + 1, {}, Number(top[i + 1])});
        }
        ids.push_back(playerId);
        BoardLine player;  // its name and mark come with the lines'
        // A player who is not on the board gets nil for both, and the line keeps -1 for rank and
        // score.
        if (replies[1].type == Type::Integer && replies[2].type == Type::Text) {
            player.rank = replies[1].integer + 1;
            player.score = Number(replies[2]);
        }
        // The player's line travels as the last one, matching the last id, so one call fills it
        // too; it is then taken off the board again.
        board.ranks.push_back(player);
        FillNamesAndMarks(c, slot, ids, board.ranks);
        board.player = std::move(board.ranks.back());
        board.ranks.pop_back();
        // A score of -1 is below any verified one, so a game recorded between the two round trips
        // could otherwise mark an empty line.
        if (board.player.score < 0) board.player.verified = false;
        return board;
    });
}

bool RedisRankStore::Healthy() {
    try {
        return pool_.Use(
            [](RedisConnection& c) { return c.Command({"PING"}).type == Type::Status; });
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace rank_service
