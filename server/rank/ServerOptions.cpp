/*
 * Reads the command line as pairs of flag and value into ServerOptions, starting from the
 * defaults. Each value is checked as it is read, and the first bad one ends parsing with a message
 * in `error` and no options. The choice of store is checked last, since it depends on two flags
 * that may come in either order.
 */
#include "rank/ServerOptions.h"

#include "rank/RanksRequest.h"

namespace rank_service {
namespace {
// "5/20" gives 5 a second with a burst of 20, and "5" gives 5 for both. A rate of 0 turns the
// limit off in RateLimiter. On false the limit may be partly written, which is harmless only
// because Parse then drops the options.
bool ReadRate(const std::string& text, RateLimit& limit) {
    // "RATE" or "RATE/BURST", whole requests per second.
    const size_t slash = text.find('/');
    const auto rate = RanksRequest::ParseNumber(text.substr(0, slash), 1'000'000);
    if (!rate) return false;
    limit.perSecond = static_cast<double>(*rate);
    limit.burst = limit.perSecond;
    if (slash != std::string::npos) {
        const auto burst = RanksRequest::ParseNumber(text.substr(slash + 1), 1'000'000);
        if (!burst) return false;
        limit.burst = static_cast<double>(*burst);
    }
    return true;
}
}  // namespace

const char* ServerOptions::Usage() {
    return "usage: lattix-rank (--db FILE | --redis HOST:PORT) [options]\n"
           "  --listen HOST:PORT       where to serve (default 127.0.0.1:8080; port 0: any)\n"
           "  --redis-prefix TEXT      first part of every Redis key (default lattix)\n"
           "  --pieces FILE            the game's pieces.json, for verifying submitted games\n"
           "                           (default: the installed game's)\n"
           "  --threads N              requests served at once (default 8)\n"
           "  --rows N                 lines of a board before the player's own (default 100)\n"
           "  --player-rate R[/B]      requests a second per player id, B at once (default 1/10)\n"
           "  --address-rate R[/B]     requests a second per address (default 50/200); 0: none\n"
           "  --trusted-proxy ADDR     take the client's address from X-Real-IP when the\n"
           "                           connection comes from ADDR (repeatable)\n";
}

bool ServerOptions::SplitAddress(const std::string& text, std::string& host, int& port) {
    // The last colon splits, so an IPv6 address can stand in brackets: "[::1]:8080" gives host
    // "::1" and port 8080.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    // The host is written before the port is checked, so callers must ignore both outputs on
    // false.
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const auto number = RanksRequest::ParseNumber(text.substr(colon + 1), 65535);
    if (!number) return false;
    port = static_cast<int>(*number);
    return true;
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            // Help returns nothing with an empty error, which lets the caller tell it from a
            // mistake.
            error = flag == "--help" ? "" : "missing value after " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--db") {
            options.database = value;
        } else if (flag == "--redis") {
            // SplitAddress accepts port 0, which means any free port when listening but is no port
            // to connect to.
            ok = SplitAddress(value, options.redisHost, options.redisPort) && options.redisPort > 0;
        } else if (flag == "--redis-prefix") {
            // Redis Cluster picks the shard by the text between the first "{" and the next "}". A
            // brace inside the prefix would cut that text short or shift it, and the slot would no
            // longer decide the shard.
            ok = !value.empty() && value.find_first_of("{}") == std::string::npos;
            options.redisPrefix = value;
        } else if (flag == "--pieces") {
            ok = !value.empty();
            options.pieces = value;
        } else if (flag == "--listen") {
            ok = SplitAddress(value, options.http.host, options.http.port);
        } else if (flag == "--threads") {
            const auto n = RanksRequest::ParseNumber(value, 1024);
            ok = n && *n > 0;
            if (ok) options.http.threads = static_cast<int>(*n);
        } else if (flag == "--rows") {
            const auto n = RanksRequest::ParseNumber(value, 1000);
            // At least one row is required, because RedisRankStore::Read asks for places up to
            // rows - 1.
            ok = n && *n > 0;
            if (ok) options.limits.boardRows = static_cast<int>(*n);
        } else if (flag == "--player-rate") {
            ok = ReadRate(value, options.limits.perPlayer);
        } else if (flag == "--address-rate") {
            ok = ReadRate(value, options.limits.perAddress);
        } else if (flag == "--trusted-proxy") {
            // Repeats add up here, while for the other flags the last value wins.
            options.http.trustedProxies.push_back(value);
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        }
    }
    // Equal means both stores were given or neither was; only exactly one passes. An empty value
    // for --db counts as not given.
    if (options.database.empty() == options.redisHost.empty()) {
        error = "give one store: --db FILE or --redis HOST:PORT";
        return std::nullopt;
    }
    return options;
}

}  // namespace rank_service
