// The rank board: the demo board, the client against the development server's own handlers and
// SQLite store, servers that answer badly, the pinned row, and overlapping refreshes.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "game/meta/LoopbackServer.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/ProfilePopup.h"
#include "game/meta/RankPopup.h"
#include "game/meta/RankReply.h"
#include "game/meta/ServerManager.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"
#include "rank_server/RankService.h"
#include "rank_server/RankStore.h"

using lattix::testing::LoopbackServer;
using lattix::testing::MetaFixture;
using namespace platform;

namespace {

constexpr int64_t kServerDay = 19800;  // Monday 2024-03-18

class RankTest : public MetaFixture {
  protected:
    void SetUp() override { SkipTutorial(); }

    ServerManager& Server() { return *ServerManager::Instance(); }
    RankPopup& Board() { return PopupOf<RankPopup>("rank"); }
    bool Loading() { return Board().rankLoadingIndicator->activeSelf(); }

    std::vector<RankItem*> Rows() {
        std::vector<RankItem*> rows;
        for (Transform* child : Board().listContent->children()) {
            if (child->gameObject().isDestroyed()) continue;
            if (auto* item = child->gameObject().GetComponent<RankItem>()) rows.push_back(item);
        }
        return rows;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (RankItem* row : Rows()) names.push_back(row->nameText->text());
        return names;
    }
    bool PinnedShown() { return Board().selfRankItem->gameObject().activeSelf(); }

    void OpenBoard() {
        Popups().Show("rank");
        Frames(1);
    }
    void CloseBoard() {
        Popups().Hide("rank");
        Seconds(0.5);
    }
    // The board of a server on this machine, after its answer has been listed.
    void OpenBoardAndWait() {
        Popups().Show("rank");
        Seconds(0.4);  // the card has zoomed in, so its tabs can be tapped
        ASSERT_TRUE(WaitForNetwork([this] { return !Loading(); }));
        Frames(1);
    }
};

// The development server's handlers over an SQLite store in memory.
class ToolServer {
  public:
    ToolServer() : service_(store_, [] { return kServerDay; }) { service_.Install(http_.server()); }
    std::string Start() { return http_.Start(); }
    rank_server::RankStore& store() { return store_; }

  private:
    rank_server::RankStore store_{":memory:"};
    rank_server::RankService service_;
    LoopbackServer http_;
};

TEST_F(RankTest, TheDemoBoardListsNinetyNinePlayersWithThePlayerPinnedAtFifty) {
    LaunchMeta();
    EXPECT_TRUE(Server().IsDemoMode());
    OpenBoard();
    EXPECT_TRUE(Loading());
    Seconds(0.9);
    EXPECT_TRUE(Rows().empty());
    Seconds(0.2);
    EXPECT_FALSE(Loading());
    const std::vector<RankItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows.front()->nameText->text(), "Player1");
    EXPECT_EQ(rows.front()->scoreText->text(), "999");
    EXPECT_EQ(rows[49]->rankText->text(), "50");
    EXPECT_TRUE(rows[49]->IsSelfRank());
    EXPECT_TRUE(rows[49]->backgroundSelf->gameObject().activeSelf());
    EXPECT_FALSE(rows[48]->backgroundSelf->gameObject().activeSelf());
    EXPECT_EQ(Board().selfRankItemInList.get(), rows[49]);
    EXPECT_EQ(Server().PlayerName(), "Player50");
    const auto dump = Dump();
    EXPECT_EQ(dump["rankBoard"].size(), 99u);
    EXPECT_EQ(dump["rankPlayer"],
              (nlohmann::ordered_json{{"rank", 50}, {"name", "Player50"}, {"score", 950}}));

    // The top of the list is shown, so the player's row is out of sight and pinned below it.
    EXPECT_TRUE(PinnedShown());
    EXPECT_EQ(Board().selfRankItem->nameText->text(), "Player50");
    Board().listScrollRect->SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    EXPECT_FALSE(PinnedShown());
    Board().listScrollRect->SetVerticalNormalizedPosition(0.f);
    Frames(1);
    EXPECT_TRUE(PinnedShown());
}

TEST_F(RankTest, ABoardSeenAMomentAgoComesBackAtOnceUntilTheCacheExpires) {
    LaunchMeta();
    OpenBoard();
    Seconds(1.2);
    CloseBoard();
    OpenBoard();
    Frames(1);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Rows().size(), 99u);
    CloseBoard();
    Seconds(6);  // more than the cache time of real time
    EXPECT_EQ(Server().cachedBoardCount(), 0u);
    OpenBoard();
    EXPECT_TRUE(Loading());
    Seconds(1.1);
    EXPECT_FALSE(Loading());
}

TEST_F(RankTest, TheClientSendsItsIdAndClassicBestAndListsTheToolsBoard) {
    ToolServer tool;
    const std::string url = tool.Start();
    tool.store().Submit("rival-a", 900, kServerDay);
    tool.store().Submit("rival-b", 300, kServerDay);
    tool.store().Submit("rival-c", 5000, kServerDay - 10);  // earlier this month
    tool.store().SetName("rival-a", "Ada");
    SeedBestScores(450, 9999, 0);
    LaunchWith({"rank.server=" + url});
    Game().SetGameMode(GameMode::TIMED);  // the board always goes by the classic best
    EXPECT_FALSE(Server().IsConnected());

    OpenBoardAndWait();
    EXPECT_TRUE(Server().IsConnected());
    const std::string id = Server().PlayerId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Preferences::Instance().GetString("player_id"), id);
    const rank_server::RankBoardData seen =
        tool.store().Board(id, rank_server::Period::Today, kServerDay);
    EXPECT_EQ(seen.player.score, 450);
    EXPECT_EQ(seen.player.rank, 2);

    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Ada", seen.player.name, "Player2"}));
    EXPECT_TRUE(Rows()[1]->IsSelfRank());
    EXPECT_EQ(Server().PlayerName(), seen.player.name);
    EXPECT_FALSE(PinnedShown());  // the player's row is in sight

    Click("MonthButton", 0);
    ASSERT_TRUE(WaitForNetwork([this] { return !Loading() && Rows().size() == 4; }));
    EXPECT_EQ(Rows().front()->scoreText->text(), "5000");

    Restart();
    EXPECT_EQ(ServerManager::Instance()->PlayerId(), id);
}

TEST_F(RankTest, AFailedRequestLeavesThePreviousListInPlace) {
    ToolServer tool;
    const std::string good = tool.Start();
    tool.store().Submit("rival", 700, kServerDay);
    LoopbackServer bad;
    const auto fixed = [](int status, std::string body) {
        return [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        };
    };
    const std::string okBody =
        R"({"status":"ok","data":{"ranks":[{"rank":1,"name":"Nope","score":1}],"playerRank":{"rank":1,"name":"Nope","score":1}}})";
    bad.server().Get("/500/getRanks", fixed(500, okBody));
    bad.server().Get("/error/getRanks", fixed(200, R"({"status":"error","data":{"ranks":[]}})"));
    bad.server().Get("/text/getRanks", fixed(200, "<html>maintenance</html>"));
    bad.server().Get(
        "/types/getRanks",
        fixed(
            200,
            R"({"status":"ok","data":{"ranks":[{"rank":"1","name":"Nope","score":1}],"playerRank":{}}})"));
    const std::string badBase = bad.Start();

    LaunchWith({"rank.server=" + good});
    OpenBoardAndWait();
    const std::vector<std::string> before = RowNames();
    ASSERT_EQ(before.size(), 2u);

    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&warnings](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning &&
            line.find("[ServerManager] Rank request failed") != std::string::npos) {
            warnings.push_back(line);
        }
    });
    const std::string servers[] = {badBase + "/500", badBase + "/error", badBase + "/text",
                                   badBase + "/types", "http://127.0.0.1:9"};
    const RankBoardType tabs[] = {RankBoardType::Week, RankBoardType::Month};
    int round = 0;
    for (const std::string& server : servers) {
        Server().serverAddr = server;
        Seconds(6);  // nothing cached
        Board().currentRankBoard = tabs[round++ % 2];
        Board().StartRefresh();
        ASSERT_TRUE(WaitForNetwork([this] { return !Loading(); })) << server;
        Frames(1);
        EXPECT_EQ(RowNames(), before) << server;
        EXPECT_EQ(warnings.size(), static_cast<size_t>(round)) << server;
    }
    Log::RemoveSink(sink);
}

TEST_F(RankTest, APlayerWithoutRankOrScoreShowsOnlyTheNameAndIsNotPinned) {
    LoopbackServer server;
    server.server().Get("/getRanks", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"ok","data":{"ranks":[{"rank":1,"name":"Ada","score":40},
            {"rank":2,"name":"Bo","score":30}],"playerRank":{"rank":-1,"name":"Me","score":-1}}})",
                             "application/json");
    });
    LaunchWith({"rank.server=" + server.Start()});
    OpenBoardAndWait();
    ASSERT_EQ(Rows().size(), 2u);
    for (RankItem* row : Rows()) EXPECT_FALSE(row->IsSelfRank());
    EXPECT_FALSE(Board().selfRankItemInList);
    Frames(2);
    EXPECT_FALSE(PinnedShown());

    RankItem& line = *Board().selfRankItem;
    line.SetRankInfo({-1, "Me", -1});
    EXPECT_EQ(line.nameText->text(), "Me");
    EXPECT_FALSE(line.rankText->gameObject().activeSelf());
    EXPECT_FALSE(line.scoreText->gameObject().activeSelf());
}

TEST_F(RankTest, WhenRefreshesOverlapTheLastToFinishWins) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    LoopbackServer server;
    server.server().Get("/getRanks", [&](const httplib::Request& request,
                                         httplib::Response& response) {
        const std::string type = request.get_param_value("type");
        if (type == "0") {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return release; });
        }
        const std::string name = type == "0" ? "Today" : "Week";
        response.set_content(R"({"status":"ok","data":{"ranks":[{"rank":1,"name":")" + name +
                                 R"(","score":1}],"playerRank":{"rank":1,"name":"Me","score":1}}})",
                             "application/json");
    });
    const std::string url = server.Start();
    struct Release {
        std::mutex& m;
        std::condition_variable& cv;
        bool& flag;
        ~Release() {
            std::lock_guard lock(m);
            flag = true;
            cv.notify_all();
        }
    } releaseAtEnd{mutex, released, release};

    LaunchWith({"rank.server=" + url});
    OpenBoard();  // today's request waits on the server
    Seconds(0.4);
    Click("WeekButton", 0);
    ASSERT_TRUE(WaitForNetwork([this] { return RowNames() == std::vector<std::string>{"Week"}; }));
    EXPECT_EQ(Board().currentRankBoard, RankBoardType::Week);
    {
        std::lock_guard lock(mutex);
        release = true;
        released.notify_all();
    }
    ASSERT_TRUE(WaitForNetwork([this] { return RowNames() == std::vector<std::string>{"Today"}; }));
    Frames(2);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Today"});
    EXPECT_FALSE(Loading());
}

TEST_F(RankTest, OpenedFromTheProfileItHidesItAndBringsItBack) {
    LaunchMeta();
    Popups().Show("profile");
    Seconds(0.5);
    Click("RankButton", 0.1);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"rank"});
    EXPECT_EQ(Board().fromPopupId, std::optional<std::string>("profile"));
    Seconds(1.2);
    Run("back");
    Seconds(0.5);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"profile"});
    EXPECT_FALSE(Board().fromPopupId);
    Run("back");
    Seconds(0.5);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(RankTest, APingCountsOnlyAnOkReply) {
    LoopbackServer server;
    server.server().Get("/ok/ping", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"status":"ok"})", "application/json");
    });
    server.server().Get("/down/ping", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"status":"maintenance"})", "application/json");
    });
    const std::string url = server.Start();
    LaunchWith({"rank.server=" + url + "/down"});
    ServerManager& manager = Server();
    manager.StartCoroutine(manager.PingServer());
    ASSERT_TRUE(WaitForNetwork([&] { return manager.runningRoutineCount() == 0; }));
    EXPECT_FALSE(manager.IsConnected());
    manager.serverAddr = url + "/ok";
    manager.StartCoroutine(manager.PingServer());
    ASSERT_TRUE(WaitForNetwork([&] { return manager.IsConnected(); }));
}

TEST(RankWire, QueryValuesArePercentEncoded) {
    const std::pair<std::string, std::string> cases[] = {{"abc019", "abc019"},
                                                         {"-._~", "-._~"},
                                                         {"a b&c=d", "a%20b%26c%3Dd"},
                                                         {"é/?#", "%C3%A9%2F%3F%23"}};
    for (const auto& [raw, encoded] : cases) EXPECT_EQ(ServerManager::UrlEncode(raw), encoded);
}

TEST(RankWire, OnlyAnOkReplyWithWellTypedLinesCounts) {
    struct Case {
        int status;
        const char* body;
        bool counts;
        size_t rows;
    };
    const Case cases[] = {
        {200,
         R"({"status":"ok","data":{"ranks":[{"rank":3,"name":"A","score":9}],"playerRank":{"rank":3}}})",
         true, 1},
        {200, R"({"status":"ok"})", true, 0},
        {200, R"({"status":"ok","data":{"ranks":[{}]}})", true, 1},
        {500, R"({"status":"ok","data":{}})", false, 0},
        {200, R"({"status":"error"})", false, 0},
        {200, R"({"status":true})", false, 0},
        {200, "not json", false, 0},
        {200, R"(["status","ok"])", false, 0},
        {200, R"({"status":"ok","data":{"ranks":{}}})", false, 0},
        {200, R"({"status":"ok","data":{"ranks":[{"rank":1.5}]}})", false, 0},
        {200, R"({"status":"ok","data":{"ranks":[{"name":7}]}})", false, 0},
        {200, R"({"status":"ok","data":{"ranks":[],"playerRank":{"score":"12"}}})", false, 0},
        {200, R"({"status":"ok","data":[]})", false, 0},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto board = RankReply::ParseRanks(c.status, c.body, why);
        EXPECT_EQ(board.has_value(), c.counts) << c.body;
        if (!board) {
            EXPECT_FALSE(why.empty()) << c.body;
            continue;
        }
        EXPECT_EQ(board->ranks.size(), c.rows) << c.body;
    }
    std::string why;
    const auto board = RankReply::ParseRanks(200, cases[0].body, why);
    EXPECT_EQ(board->ranks[0], (RankInfo{3, "A", 9}));
    EXPECT_EQ(board->playerRank, (RankInfo{3, "", 0}));
    RankInfo info{5, "keep", 5};
    EXPECT_FALSE(ServerManager::SetRankInfo(info, nlohmann::json{{"rank", "x"}}));
    EXPECT_EQ(info, (RankInfo{5, "keep", 5}));
}

TEST(RankStore, RanksTheBestScoreOfThePeriodAndBindsWhatThePlayerSends) {
    rank_server::RankStore store(":memory:");
    const int64_t wednesday = 19802;  // 2024-03-20
    store.Submit("a", 100, wednesday);
    store.Submit("a", 80, wednesday);       // the day keeps its best
    store.Submit("b", 300, wednesday - 3);  // Sunday of the same week
    store.Submit("x'); DROP TABLE players; --", 200, wednesday);
    store.Submit("c", 900, wednesday - 15);  // this month, an earlier week
    store.Submit("d", 999, wednesday - 20);  // last month
    const auto today = store.Board("a", rank_server::Period::Today, wednesday);
    ASSERT_EQ(today.ranks.size(), 2u);
    EXPECT_EQ(today.ranks[0].score, 200);
    EXPECT_EQ(today.player.rank, 2);
    EXPECT_EQ(today.player.score, 100);
    EXPECT_EQ(store.Board("a", rank_server::Period::Week, wednesday).ranks[0].score, 300);
    const auto month = store.Board("b", rank_server::Period::Month, wednesday);
    EXPECT_EQ(month.ranks.size(), 4u);
    EXPECT_EQ(month.player.rank, 2);
    const auto absent = store.Board("nobody", rank_server::Period::Today, wednesday);
    EXPECT_EQ(absent.player.rank, -1);
    EXPECT_EQ(absent.player.score, -1);
    EXPECT_EQ(rank_server::RankStore::PeriodStart(rank_server::Period::Week, wednesday),
              wednesday - 3);
    EXPECT_EQ(rank_server::RankStore::PeriodStart(rank_server::Period::Month, wednesday), 19783);
}

}  // namespace
