// The lattix-rank program as it is deployed: started with a store, asked over HTTP, stopped by a
// signal; on Redis, two processes serving one board.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/TempDir.h"
#include "server/support/PlayedGame.h"
#include "server/support/TestRedis.h"

using lattix_test::TempDir;
using lattix_test::TestRedis;
using json = nlohmann::json;

namespace {

// The binary directory is a macro that the build has to define, and the program must have been
// built before these tests run.
const std::string kProgram = std::string(LATTIX_BINARY_DIR) + "/server/lattix-rank";

// One running lattix-rank, ended with SIGTERM when the object goes.
class Program {
  public:
    // Returns once the program has printed its first line or has ended. If it ended without an
    // address, url() stays empty, which is how the tests see a refused start.
    explicit Program(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        // Port 0 lets the system pick a free port, so several programs can run side by side. These
        // go in front of the test's own arguments, with the program's path first as argv[0].
        args.insert(args.begin(), {kProgram, "--listen", "127.0.0.1:0"});
        // Made before the fork: the child only redirects and execs.
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change from here until the
        // exec.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execv(kProgram.c_str(), argv.data());
            // Reached only if execv failed. _exit leaves without running the test process's exit
            // handlers or flushing its copied buffers, and Stop() then reports 127.
            _exit(127);
        }
        // The parent must give up its write end: while it is open, a child that exits silently
        // would never bring end of file, and the read below would wait for ever.
        close(out[1]);
        // The first line names the address: "lattix-rank: listening on http://127.0.0.1:PORT (…)".
        FILE* lines = fdopen(out[0], "r");
        char line[256] = {};
        if (lines && std::fgets(line, sizeof line, lines)) {
            const std::string text = line;
            const size_t at = text.find("http://");
            if (at != std::string::npos) url_ = text.substr(at, text.find(' ', at) - at);
        }
        if (lines) std::fclose(lines);
    }
    ~Program() { Stop(); }

    const std::string& url() const { return url_; }
    // The exit status after SIGTERM.
    int Stop() {
        // A second call, such as the destructor's after a test has called Stop(), sends no signal
        // and returns the saved status.
        if (pid_ <= 0) return status_;
        // A child that has already ended keeps its process id until waitpid, so the signal cannot
        // hit another process, and the status read is still the child's own.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A child killed by the signal gives -1; 0 therefore means that the program caught SIGTERM
        // and ended by itself.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

  private:
    pid_t pid_ = -1;
    std::string url_;
    int status_ = -1;
};

// Gives null when the connection fails or the status is not 200. A body that is not JSON gives a
// discarded value instead of an exception.
json GetJson(const std::string& url, const std::string& target) {
    httplib::Client client(url);
    const httplib::Result result = client.Get(target.c_str());
    if (!result || result->status != 200) return nullptr;
    return json::parse(result->body, nullptr, false);
}

// Ranks('a', 640) asks with an id of 32 times "a", so different characters stand for different
// players.
std::string Ranks(char digit, int score) {
    return "/getRanks?id=" + std::string(32, digit) + "&type=1&score=" + std::to_string(score);
}

TEST(LattixRankProgram, ServesFromAnSqliteFileThatOutlivesIt) {
    TempDir folder;
    const std::string db = (folder.path() / "ranks.sqlite").string();
    {
        Program server({"--db", db});
        ASSERT_FALSE(server.url().empty());
        EXPECT_EQ(GetJson(server.url(), "/ping"), json({{"status", "ok"}}));
        ASSERT_EQ(GetJson(server.url(), Ranks('a', 640))["status"], "ok");
        // The first program must have ended, and cleanly, before the second opens the same file.
        EXPECT_EQ(server.Stop(), 0);
    }
    Program again({"--db", db});
    const json reply = GetJson(again.url(), Ranks('b', 10));
    // One row is the request's own score of 10; the 640 can only have come from the file.
    ASSERT_EQ(reply["data"]["ranks"].size(), 2u);
    EXPECT_EQ(reply["data"]["ranks"][0]["score"], 640);
}

TEST(LattixRankProgram, RefusesACommandLineItCannotUse) {
    // In order: no store, two stores, an address without a port, no threads, an unknown option, an
    // option without its value.
    const std::vector<std::vector<std::string>> bad = {{},
                                                       {"--db", "x", "--redis", "127.0.0.1:1"},
                                                       {"--redis", "nocolon"},
                                                       {"--threads", "0"},
                                                       {"--frobnicate", "1"},
                                                       {"--db"}};
    for (const std::vector<std::string>& args : bad) {
        Program server(args);
        EXPECT_TRUE(server.url().empty());
        // Status 2 is the program's own refusal; a failed exec would give 127. The first list is
        // empty, so it has no args[0] to print.
        EXPECT_EQ(server.Stop(), 2) << (args.empty() ? "" : args[0]);
    }
}

TEST(LattixRankProgram, VerifiesSubmittedGamesWithThePiecesItIsGivenOrDoesNotStart) {
    TempDir folder;
    const std::string db = (folder.path() / "ranks.sqlite").string();
    // The same game text goes to both runs, so only the pieces can explain the different answers.
    const std::string log = lattix_test::PlayClassic(31).Text();
    const std::string target = "/submit?id=" + std::string(32, 'e');
    const std::string other = (folder.path() / "pieces.json").string();
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before a program reads it.
    std::ofstream(other) << R"({"pieces":[{"name":"single","shape":[[1,0,0,0,0],[0,0,0,0,0],)"
                            R"([0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]]}]})";
    const std::pair<std::vector<std::string>, int> runs[] = {
        {{}, 200},                   // the pieces of the tree it was built from
        {{"--pieces", other}, 400},  // pieces the game was not played with
    };
    for (const auto& [pieces, status] : runs) {
        std::vector<std::string> args = {"--db", db};
        args.insert(args.end(), pieces.begin(), pieces.end());
        Program server(args);
        ASSERT_FALSE(server.url().empty());
        httplib::Client client(server.url());
        const httplib::Result result = client.Post(target.c_str(), log, "application/x-ndjson");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, status) << result->body;
    }
    // One path does not exist; the other is the database left by the runs above, a file that is
    // not JSON. Both end with 1, unlike the 2 for a bad command line.
    for (const std::string& pieces : {(folder.path() / "missing.json").string(), db}) {
        Program server({"--db", db, "--pieces", pieces});
        EXPECT_TRUE(server.url().empty()) << pieces;
        EXPECT_EQ(server.Stop(), 1) << pieces;
    }
}

TEST(LattixRankProgram, TwoProcessesOnOneRedisServeOneBoard) {
    TestRedis& redis = TestRedis::Instance();
    // A missing Redis skips the test, but one that is there and cannot be used fails it on the
    // next line.
    if (redis.missing()) GTEST_SKIP() << "Redis store not tested: " << redis.why();
    ASSERT_TRUE(redis.available()) << redis.why();
    // Built once, so both programs get the same prefix and share a board. As the prefix is unique,
    // rows of other runs do not disturb the count of two.
    const std::vector<std::string> args = {"--redis", redis.address(), "--redis-prefix",
                                           TestRedis::UniquePrefix()};
    Program first(args);
    Program second(args);
    ASSERT_FALSE(first.url().empty());
    ASSERT_FALSE(second.url().empty());
    ASSERT_EQ(GetJson(first.url(), Ranks('c', 300))["status"], "ok");
    const json reply = GetJson(second.url(), Ranks('d', 200));
    // The 300 was sent to the first program only, so the second can know it only through Redis.
    ASSERT_EQ(reply["data"]["ranks"].size(), 2u);
    EXPECT_EQ(reply["data"]["ranks"][0]["score"], 300);
    EXPECT_EQ(reply["data"]["playerRank"]["rank"], 2);
    // The names must differ although two separate processes gave them out.
    EXPECT_NE(reply["data"]["ranks"][0]["name"], reply["data"]["ranks"][1]["name"]);
}

}  // namespace
