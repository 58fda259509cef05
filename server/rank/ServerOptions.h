#pragma once
// The command line of lattix-rank.
#include <optional>
#include <string>
#include <vector>

#include "rank/RankHttpServer.h"
#include "rank/RankService.h"

namespace rank_service {

struct ServerOptions {
    HttpOptions http;
    ServiceLimits limits;
    std::string database;   // --db FILE
    std::string redisHost;  // --redis HOST:PORT
    int redisPort = 0;
    std::string redisPrefix = "lattix";
    std::string pieces;  // --pieces FILE; empty: the installed game's

    static const char* Usage();
    // Nothing, with the reason in `error`, when the arguments are not understood.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args,
                                              std::string& error);
    // "HOST:PORT" (IPv6 in brackets) into its parts; false when malformed.
    static bool SplitAddress(const std::string& text, std::string& host, int& port);
};

}  // namespace rank_service
