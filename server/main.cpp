// lattix-rank: the rank server of the game's online boards. See docs/rank-service.md.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "rank/GameVerifier.h"
#include "rank/PiecesFile.h"
#include "rank/RankHttpServer.h"
#include "rank/RankService.h"
#include "rank/RedisRankStore.h"
#include "rank/ServerOptions.h"
#include "rank/SqliteRankStore.h"

using namespace rank_service;

namespace {
// Startup goes from options to pieces to store, service and HTTP server, and each later object
// borrows from the earlier ones, so their order of construction matters. The server is reached
// through this pointer because a signal handler receives nothing but the signal number. It is null
// except while the server may be listening.
RankHttpServer* running = nullptr;

void OnSignal(int) {
    if (running) running->Stop();
}

// A database path wins over the Redis settings, which are then ignored.
std::unique_ptr<RankStore> OpenStore(const ServerOptions& options) {
    if (!options.database.empty()) return std::make_unique<SqliteRankStore>(options.database);
    return std::make_unique<RedisRankStore>(options.redisHost, options.redisPort,
                                            options.redisPrefix);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<ServerOptions> options =
        ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        // Without an error text only the usage is printed; the exit code is 2 either way.
        if (!error.empty()) std::fprintf(stderr, "lattix-rank: %s\n", error.c_str());
        std::fputs(ServerOptions::Usage(), stderr);
        return 2;
    }
    std::string piecesFile;
    std::optional<rules::PieceCatalog> pieces =
        PiecesFile::Load(options->pieces, piecesFile, error);
    if (!pieces) {
        std::fprintf(stderr, "lattix-rank: %s\n", error.c_str());
        return 1;
    }
    // Declared outside the try block, so it outlives the service, which keeps only its address.
    const GameVerifier verifier(std::move(*pieces));
    try {
        std::unique_ptr<RankStore> store = OpenStore(*options);
        RankService service(*store, options->limits, RankService::SystemNowMs, &verifier);
        RankHttpServer server(service, options->http);
        // Bound apart from listening, so a failure is reported before the startup line and that
        // line shows the real port even when port 0 was asked for.
        const int port = server.Bind();
        if (port < 0) {
            std::fprintf(stderr, "lattix-rank: cannot listen on %s:%d\n",
                         options->http.host.c_str(), options->http.port);
            return 1;
        }
        // Set before the handlers are installed, so that the first signal caught finds a server to
        // stop.
        running = &server;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        std::printf("lattix-rank: listening on http://%s:%d (%s)\n", options->http.host.c_str(),
                    port, options->database.empty() ? "redis" : "sqlite");
        // Output to a pipe or file is buffered in blocks, so without this the line could stay
        // unseen while Listen() blocks.
        std::fflush(stdout);
        const bool served = server.Listen();
        // Cleared before the server goes out of scope, so a later signal does not reach a
        // destroyed object.
        running = nullptr;
        return served ? 0 : 1;
    } catch (const StoreError& e) {
        std::fprintf(stderr, "lattix-rank: %s\n", e.what());
        return 1;
    }
}
