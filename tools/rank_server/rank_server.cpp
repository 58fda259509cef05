// A rank server for development: answers the game's "/getRanks" and "/ping" from an SQLite file,
// on 127.0.0.1 only.
//   rank_server PORT [DATABASE]      (DATABASE defaults to rank_server.sqlite; 0 picks a free port)
// Point the game at it with --set rank.server=http://127.0.0.1:PORT
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "rank_server/RankService.h"
#include "rank_server/RankStore.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: rank_server PORT [DATABASE]\n");
        return 2;
    }
    char* end = nullptr;
    const long port = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || port < 0 || port > 65535) {
        std::fprintf(stderr, "rank_server: bad port %s\n", argv[1]);
        return 2;
    }
    const std::string database = argc == 3 ? argv[2] : "rank_server.sqlite";
    try {
        rank_server::RankStore store(database);
        rank_server::RankService service(store, rank_server::RankService::LocalToday);
        httplib::Server server;
        service.Install(server);
        const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                    : (server.bind_to_port("127.0.0.1", static_cast<int>(port))
                                           ? static_cast<int>(port)
                                           : -1);
        if (bound < 0) {
            std::fprintf(stderr, "rank_server: cannot listen on 127.0.0.1:%ld\n", port);
            return 1;
        }
        std::printf("rank_server: listening on http://127.0.0.1:%d (%s)\n", bound,
                    database.c_str());
        std::fflush(stdout);
        return server.listen_after_bind() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rank_server: %s\n", e.what());
        return 1;
    }
}
