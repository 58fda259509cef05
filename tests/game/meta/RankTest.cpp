// The rank board: the demo board, the client against lattix-rank itself on each of its stores,
// finished games submitted and marked verified or sent by the rank request, servers that answer
// badly or too much, the pinned row, and overlapping refreshes whose order of finishing the test
// chooses.
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "game/flow/FinishedGame.h"
#include "game/meta/LocalRankServer.h"
#include "game/meta/LoopbackServer.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/ProfilePopup.h"
#include "game/meta/RankPopup.h"
#include "game/meta/RankReply.h"
#include "game/meta/ServerManager.h"
#include "game/rules/GreedyPlayer.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"
#include "rank/RankHttpServer.h"
#include "rank/RankService.h"
#include "server/support/TestStores.h"

using lattix::testing::kServerNow;
using lattix::testing::LoopbackServer;
using lattix::testing::MetaFixture;
using lattix::testing::RankServer;
using lattix_test::StoreKind;
using lattix_test::TestStores;
using namespace platform;

namespace {

constexpr auto Id = &lattix_test::PlayerIdOf;

// Shared base of the board tests. It launches nothing itself, because each test first has to set
// up its own server and seeds. The helpers read the live interface objects, so what they return is
// what the board shows at that frame, not what the server sent.
class RankTest : public MetaFixture {
  protected:
    void SetUp() override { SkipTutorial(); }

    // Looked up on every call, because LaunchWith and Restart end one session and begin another. A
    // reference taken before a relaunch must not be used after it.
    ServerManager& Server() { return *ServerManager::Instance(); }
    RankPopup& Board() { return PopupOf<RankPopup>("rank"); }
    bool Loading() { return Board().rankLoadingIndicator->activeSelf(); }

    // The rows in child order, so an index here is a position on the board counted from 0.
    // Destroyed children are passed over because they may still hang under the list after a
    // refresh has replaced them, and counting them would mix the old rows with the new.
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
    // This is the separate row kept below the list, selfRankItem. The player's row inside the list
    // is selfRankItemInList, and a test may find one of them without the other.
    bool PinnedShown() { return Board().selfRankItem->gameObject().activeSelf(); }

    // Only one frame passes, so the request has begun but its answer is not yet listed. Tests that
    // look at the loading state or hold replies back need this form; the others use
    // OpenBoardAndWait.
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
        // The wait runs frames of no game time, so animations stand still while the reply travels.
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(WaitForNetwork([this] { return !Loading(); }));
        Frames(1);
    }
};

// A rank server that holds every reply until the test lets it go, so that the order in which
// overlapping requests finish is the test's, not the machine's.
class HeldReplies {
  public:
    // Registers the route on a server that has yet to be started, so a test creates this object
    // before it calls Start(). The handler runs on the server's threads while types() and
    // Release() are called from the test, hence the one mutex around both lists.
    explicit HeldReplies(LoopbackServer& http) {
        http.server().Get(
            "/getRanks", [this](const httplib::Request& request, httplib::Response& response) {
                std::unique_lock lock(mutex_);
                // The index is the place in the order of arrival. Both lists grow under the same
                // lock, so one index serves for both.
                const size_t index = types_.size();
                types_.push_back(request.get_param_value("type"));
                bodies_.emplace_back();
                changed_.notify_all();
                // An empty body means "not released yet". Waiting gives up the mutex, so a second
                // request can register while the first is held. The body is looked up by index at
                // each wake, never kept by reference, because a later arrival may move the
                // vector's elements.
                changed_.wait(lock, [&] { return closing_ || !bodies_[index].empty(); });
                response.set_content(closing_ ? "{}" : bodies_[index], "application/json");
            });
    }
    ~HeldReplies() {
        std::lock_guard lock(mutex_);
        closing_ = true;
        changed_.notify_all();
    }
    // The board types of the requests that arrived, in order.
    std::vector<std::string> types() {
        std::lock_guard lock(mutex_);
        return types_;
    }
    // Request `index` is answered with a board of one line named `name`.
    void Release(size_t index, const std::string& name) {
        std::lock_guard lock(mutex_);
        // at() throws for a request that has not arrived, so a test waits until types() has grown
        // far enough before it releases. The name goes into the JSON unescaped and must hold no
        // quotes or backslashes.
        bodies_.at(index) = R"({"status":"ok","data":{"ranks":[{"rank":1,"name":")" + name +
                            R"(","score":1}],"playerRank":{"rank":1,"name":"Me","score":1}}})";
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> types_;
    std::vector<std::string> bodies_;
    bool closing_ = false;
};

// A reply of `rows` lines, Rival1 … with falling scores; the player's own line is `playerRow`.
std::string ManyRows(int rows, int playerRow) {
    std::string body = R"({"status":"ok","data":{"ranks":[)";
    // Row i has rank i and score 1,000,000 - i, so scores fall strictly and agree with the ranks:
    // row 2500 scores 997,500. The player's line in the list and the playerRank object at the end
    // carry the same numbers.
    for (int i = 1; i <= rows; ++i) {
        if (i > 1) body += ',';
        const std::string name = i == playerRow ? "Me" : "Rival" + std::to_string(i);
        body += R"({"rank":)" + std::to_string(i) + R"(,"name":")" + name + R"(","score":)" +
                std::to_string(1'000'000 - i) + "}";
    }
    return body + R"(],"playerRank":{"rank":)" + std::to_string(playerRow) +
           R"(,"name":"Me","score":)" + std::to_string(1'000'000 - playerRow) + "}}}";
}

// LaunchMeta keeps the setting rank.server=test, which selects the demo board, so no server is
// involved. The test follows one board from loading through listing to pinning.
TEST_F(RankTest, TheDemoBoardSaysItIsMadeUpAndListsThePlayerWithTheirRealBest) {
    LaunchMeta();
    Change([](rules::GameState& s) { s.best = 640; });  // the classic best
    EXPECT_TRUE(Server().IsDemoMode());
    OpenBoard();
    EXPECT_TRUE(Board().demoNotice->activeSelf());
    EXPECT_EQ(Board().demoNotice->GetComponent<platform::UI::Text>()->text(), "Offline demo board — made-up players");
    EXPECT_TRUE(Loading());
    // The demo answer comes after about a second of game time. At 0.9 s the list must still be
    // empty, and 0.2 s later it must be filled, so both sides of the delay are checked.
    Seconds(0.9);
    EXPECT_TRUE(Rows().empty());
    Seconds(0.2);
    EXPECT_FALSE(Loading());
    const std::vector<RankItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows.front()->nameText->text(), "Player1");
    EXPECT_EQ(rows.front()->scoreText->text(), "2500");
    // The player stands where 640 belongs: below every higher made-up score, above the rest.
    RankItem* self = Board().selfRankItemInList.get();
    ASSERT_NE(self, nullptr);
    const int rank = std::stoi(self->rankText->text());
    EXPECT_EQ(self->scoreText->text(), "640");
    // Ranks count from 1 and rows from 0, so the player is rows[rank - 1], the better neighbour
    // rows[rank - 2] and the worse one rows[rank]. At rank 50 these would be rows[49], rows[48]
    // and rows[50].
    EXPECT_GT(std::stoi(rows[static_cast<size_t>(rank - 2)]->scoreText->text()), 640);
    EXPECT_LT(std::stoi(rows[static_cast<size_t>(rank)]->scoreText->text()), 640);
    EXPECT_TRUE(self->IsSelfRank());
    EXPECT_TRUE(self->backgroundSelf->gameObject().activeSelf());
    EXPECT_FALSE(rows[0]->backgroundSelf->gameObject().activeSelf());
    EXPECT_EQ(Dump()["rankPlayer"]["score"], 640);
    EXPECT_EQ(Dump()["rankBoard"].size(), 99u);
    EXPECT_EQ(Dump()["rankPlayer"]["verified"], false) << "a made-up board verifies nothing";

    // The top of the list is shown, so the player's row is out of sight and pinned below it.
    EXPECT_TRUE(PinnedShown());
    EXPECT_EQ(Board().selfRankItem->scoreText->text(), "640");
    EXPECT_EQ(Board().selfRankItem->rankText->text(), std::to_string(rank));
    // Position 1 is the top of the list and 0 the bottom, and 99 rows have 98 steps between them.
    // Rank 1 gives 1, rank 50 gives 1 - 49/98 = 0.5 and rank 99 gives 0, which brings the player's
    // own row into view.
    Board().listScrollRect->SetVerticalNormalizedPosition(1.f - (rank - 1) / 98.f);
    Frames(1);
    EXPECT_FALSE(PinnedShown());
    // At the bottom the player's row has left the view on the other side. Pinning must work
    // whether the row lies below the visible part, as at first, or above it, as here.
    Board().listScrollRect->SetVerticalNormalizedPosition(0.f);
    Frames(1);
    EXPECT_TRUE(PinnedShown());
}

TEST_F(RankTest, OnTheDemoBoardABestBelowEveryMadeUpScoreIsLast) {
    // MakeDemoBoard is static, so the edges can be tried without a launch. The 99 lines include
    // the player: a best of 0 takes the last place, rank 99.
    const RankBoard none = ServerManager::MakeDemoBoard(0);
    ASSERT_EQ(none.ranks.size(), 99u);
    EXPECT_EQ(none.playerRank.rank, 99);
    EXPECT_EQ(none.playerRank.score, 0);
    const RankBoard top = ServerManager::MakeDemoBoard(100000);
    EXPECT_EQ(top.playerRank.rank, 1);
    // With 100,000 points the player takes index 0, and the highest made-up score, 2500, moves
    // down to index 1.
    EXPECT_EQ(top.ranks[1].score, 2500);
}

TEST_F(RankTest, ABoardSeenAMomentAgoComesBackAtOnceUntilTheCacheExpires) {
    LaunchMeta();
    OpenBoard();
    // Longer than the demo delay of about a second, so the board has been answered and cached
    // before it is closed.
    Seconds(1.2);
    CloseBoard();
    OpenBoard();
    Frames(1);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Rows().size(), 99u);
    CloseBoard();
    Seconds(6);  // more than the cache time of real time
    // Checked before the board is opened again, since opening it starts a new request that would
    // fill the cache anew.
    EXPECT_EQ(Server().cachedBoardCount(), 0u);
    OpenBoard();
    EXPECT_TRUE(Loading());
    Seconds(1.1);
    EXPECT_FALSE(Loading());
}

// Runs its tests once for each kind of store. It derives from RankTest, so all the board helpers
// stay usable, and GetParam() gives the kind to open.
class RankClientAndServerTest : public RankTest, public ::testing::WithParamInterface<StoreKind> {};

TEST_P(RankClientAndServerTest, TheClientSendsItsIdAndClassicBestAndListsTheServersBoard) {
    RankServer server(GetParam());
    // Has to come before Start(), which dereferences the store; a store that could not be opened
    // skips the test instead of failing it.
    if (!server.available()) GTEST_SKIP() << TestStores::SkipReason();
    const std::string url = server.Start();
    server.Report(Id(0xa), 900);
    server.Report(Id(0xb), 300);
    // The server's day is Monday 18 March 2024, so ten days back is 8 March: on the month's board
    // but not on today's. Today's board thus has three lines and the month's four, which tells the
    // two answers apart.
    server.Report(Id(0xc), 5000, 10);  // earlier this month
    // The timed best of 9999 would put the player first on every board. Rank 2 with 450 points is
    // possible only if the classic best was sent.
    SeedBestScores(450, 9999, 0);
    LaunchWith({"rank.server=" + url});
    Game().SetGameMode(GameMode::TIMED);  // the board always goes by the classic best
    EXPECT_FALSE(Server().IsConnected());

    OpenBoardAndWait();
    EXPECT_TRUE(Server().IsConnected());
    const std::string id = Server().PlayerId();
    EXPECT_TRUE(rank_service::RanksRequest::IsPlayerId(id)) << id;
    EXPECT_EQ(Preferences::Instance().GetString("player_id"), id);
    // Reads the store directly, so it shows what the client's request recorded, apart from
    // anything the interface displays. The slot is taken at the server's fixed now, the same
    // moment the service uses.
    const rank_service::Board seen =
        server.store().Read(id, rank_service::SlotAt(rank_service::Period::Today, kServerNow), 100);
    EXPECT_EQ(seen.player.score, 450);
    EXPECT_EQ(seen.player.rank, 2);

    // The server names the players, so the expected names are asked from the store by id and not
    // written out here.
    const std::string ada = server.store().Name(Id(0xa)), bo = server.store().Name(Id(0xb));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{ada, seen.player.name, bo}));
    EXPECT_TRUE(Rows()[1]->IsSelfRank());
    EXPECT_EQ(Server().PlayerName(), seen.player.name);
    EXPECT_FALSE(PinnedShown());  // the player's row is in sight

    Click("MonthButton", 0);
    // Waiting for the indicator alone could end too early, with today's three rows still listed.
    // The fourth row can only come from the month's answer.
    ASSERT_TRUE(WaitForNetwork([this] { return !Loading() && Rows().size() == 4; }));
    EXPECT_EQ(Rows().front()->scoreText->text(), "5000");

    Restart();
    // The id was saved in the preferences, so a new session must find it again; otherwise the
    // player would get a second line on the server.
    EXPECT_EQ(ServerManager::Instance()->PlayerId(), id);
}

TEST_F(RankTest, AnAssistedGameSendsTheServerNoScoreOfItsOwn) {
    RankServer server(StoreKind::Sqlite);
    if (!server.available()) GTEST_SKIP() << TestStores::SkipReason();
    const std::string url = server.Start();
    SeedBestScores(450, 0, 0);
    LaunchWith({"rank.server=" + url});
    Start();
    Game().MarkAssisted();
    // One point below the seeded best of 450, so a single placed piece carries the assisted game
    // past it.
    Change([](rules::GameState& s) { s.score = 449; });
    // Pieces are dealt by their index in the catalogue, so the index of the 3x3 square is searched
    // by name. The loop has no end of its own and relies on the catalogue holding that name.
    int square = 0;
    while (Game().Catalog().Template(square).name != "square3") ++square;
    Deal({square, square, square});
    std::vector<rules::Placement> spots;
    ASSERT_GT(Game().Rules().FitCount(0, rules::kCellCount, &spots), 0);
    PlaceAt(0, spots.front().row, spots.front().col);
    // Without this check the test would prove nothing: had the score stayed below 450, the server
    // would hold 450 whether or not the assisted game counted.
    ASSERT_GT(Rules().score, 450) << "the helped game went past the best";
    Game().GameOver();
    Seconds(0.5);

    Popups().Hide("game_over");
    OpenBoardAndWait();
    const rank_service::Board seen = server.store().Read(
        Server().PlayerId(), rank_service::SlotAt(rank_service::Period::Today, kServerNow), 100);
    EXPECT_EQ(seen.player.score, 450) << "the best of the games played unhelped";
}

INSTANTIATE_TEST_SUITE_P(Stores, RankClientAndServerTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         lattix_test::StoreName);

// Whole classic games to their game-over popup, and what reaches the server then.
class RankSubmitTest : public RankClientAndServerTest {
  protected:
    // Must call RankTest::SetUp, which this override replaces. The sink goes in before any launch,
    // so no failed submission is missed. Failures are recognised by the text of the log line, so
    // rewording that message in ServerManager would leave the count at 0.
    void SetUp() override {
        RankTest::SetUp();
        sink_ = Log::AddSink([this](LogLevel, const std::string& line) {
            if (line.find("[ServerManager] Game submission failed") != std::string::npos) {
                // The count is locked because a log line may be written on another thread than the
                // one that reads the count.
                std::lock_guard lock(mutex_);
                ++failedSubmissions_;
            }
        });
    }
    // The sink captures this fixture. The session outlives TearDown and ends only in the base
    // class's destructor, after this class's members are gone, so a sink still registered then
    // would write into a destroyed object.
    void TearDown() override { Log::RemoveSink(sink_); }

    int FailedSubmissions() {
        std::lock_guard lock(mutex_);
        return failedSubmissions_;
    }
    // The running classic game played by the rules' greedy player, each move an action of the
    // game manager as a drop is, until no dealt piece fits; then the board is shown afresh and
    // the dealer's fit test starts the loss.
    void PlayUntilStuck(uint64_t seed) {
        // The seed fixes the player's choices, so with the session's own fixed seed a game should
        // run the same way each time.
        rules::GreedyPlayer player(seed);
        while (const std::optional<rules::Place> move = player.Choose(Game().Rules())) {
            ASSERT_TRUE(Game().Execute(*move).applied);
        }
        Play().ShowRules();
    }
    // Compares the whole list of open popups, so one popup too many counts as a mismatch, and an
    // empty list waits until every popup has closed. It gives up after 600 frames and reports the
    // last comparison, which leaves the caller to pick the message.
    bool PopupsAre(const std::vector<std::string>& ids) {
        for (int frame = 0; frame < 600 && OpenPopups() != ids; ++frame) Frames(1);
        return OpenPopups() == ids;
    }
    // A stuck game first offers the boosters that would make room; the player declines them.
    void DeclineNoRoomOffer() {
        // Waits for whichever comes first, the offer or a popup. If a popup has opened without any
        // boosters on offer, there is nothing to decline and no click is made.
        for (int frame = 0; frame < 600 && Dump()["noRoomBoosters"].empty() && OpenPopups().empty();
             ++frame) {
            Frames(1);
        }
        if (!Dump()["noRoomBoosters"].empty()) {
            EXPECT_EQ(Run("click NoRoomDecline"), 0) << lastScriptMessage_;
        }
    }
    // From the start of a classic game to its game-over popup, as a player who declines the
    // boosters offered, takes the free revive and declines the second chance; what the game
    // manager announced.
    FinishedGame PlayToGameOver(uint64_t seed) {
        // Filled through the subscription below, so it stays at its default values if the game
        // never announces its end. The function returns a value, so its checks are EXPECT: a fatal
        // ASSERT compiles only in functions returning void.
        FinishedGame finished;
        const EventToken token =
            Game().GameFinished.Subscribe([&](const FinishedGame& game) { finished = game; });
        PlayUntilStuck(seed);
        DeclineNoRoomOffer();
        EXPECT_TRUE(PopupsAre({"free_revive"}));
        // No click comes between these two checks: the revive popup has to close by itself before
        // play can go on.
        EXPECT_TRUE(PopupsAre({}));
        Seconds(0.5);
        // A new seed for the part after the revive, so the second stretch is not tied to the first
        // one's sequence of choices.
        PlayUntilStuck(seed + 1);
        DeclineNoRoomOffer();
        EXPECT_TRUE(PopupsAre({"second_chance"}));
        EXPECT_EQ(Run("wait 0.5\nclick SecondChanceNoThanks"), 0) << lastScriptMessage_;
        EXPECT_TRUE(PopupsAre({"game_over"}));
        // The handler holds a reference to the local variable, so it must be gone before this
        // function returns. A second game in the same test would otherwise write to a dead object.
        Game().GameFinished.Unsubscribe(token);
        return finished;
    }

  private:
    int sink_ = 0;
    std::mutex mutex_;
    int failedSubmissions_ = 0;
};

TEST_P(RankSubmitTest, AFinishedClassicGameIsSubmittedRecordedAndShownVerified) {
    RankServer server(GetParam(), true);
    if (!server.available()) GTEST_SKIP() << TestStores::SkipReason();
    const std::string url = server.Start();
    // Written straight into the store and never submitted, so this line is unverified. With only 1
    // point it stands below the player's game, which is checked below to score more than 1, and
    // that fixes the order of the two rows.
    server.Report(Id(0xa), 1);
    LaunchWith({"rank.server=" + url});
    const std::string id = Server().PlayerId();
    Click("PlayButton");
    EXPECT_FALSE(Game().MaySubmitGame()) << "a game under way";
    const FinishedGame game = PlayToGameOver(3);
    ASSERT_FALSE(game.verifiableLog.empty()) << "a new game played to its end";
    ASSERT_GT(game.score, 1);
    // Asks the server's store and not the client, so it waits for the recorded result. The launch
    // seeded no best, so the line can reach this score only through this game.
    ASSERT_TRUE(WaitForNetwork(
        [&] { return server.Line(id, rank_service::Period::Today).score == game.score; }));
    for (rank_service::Period period : rank_service::kPeriods) {
        EXPECT_TRUE(server.Line(id, period).verified);
    }
    EXPECT_EQ(FailedSubmissions(), 0);

    ASSERT_EQ(Run("wait 0.5\nclick GameOverHome"), 0) << lastScriptMessage_;
    OpenBoardAndWait();
    const std::vector<RankItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->IsSelfRank());
    EXPECT_TRUE(rows[0]->verifiedMark->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->verifiedMark->gameObject().activeSelf());
    const auto dump = Dump();
    EXPECT_EQ(dump["rankPlayer"]["verified"], true);
    EXPECT_EQ(dump["rankBoard"][1]["verified"], false);
    // Opening the board made the client send its best a second time, by the request that carries
    // no game log. An equal score without proof must not take the verified mark from the line.
    EXPECT_TRUE(server.Line(id, rank_service::Period::Week).verified)
        << "the board's own request sent the same best";
}

TEST_P(RankSubmitTest, AServerWithoutSubmitGetsTheBestByTheRankRequestFromThenOn) {
    // Without the verifier the server has no submit route, so the first submission must fail and
    // the best has to arrive by the rank request instead.
    RankServer server(GetParam(), false);
    if (!server.available()) GTEST_SKIP() << TestStores::SkipReason();
    LaunchWith({"rank.server=" + server.Start()});
    const std::string id = Server().PlayerId();
    Click("PlayButton");
    const FinishedGame first = PlayToGameOver(3);
    ASSERT_FALSE(first.verifiableLog.empty());
    // Compares with the best and not the game's score, because the best is what the rank request
    // carries.
    ASSERT_TRUE(WaitForNetwork(
        [&] { return server.Line(id, rank_service::Period::Month).score == first.best; }));
    EXPECT_FALSE(server.Line(id, rank_service::Period::Month).verified);
    EXPECT_EQ(FailedSubmissions(), 1);
    EXPECT_TRUE(Server().SubmitsUnsupported());

    ASSERT_EQ(Run("wait 0.5\nclick GameOverReplay"), 0) << lastScriptMessage_;
    ASSERT_TRUE(PopupsAre({})) << Dump()["popups"].dump();
    Seconds(0.5);
    const FinishedGame second = PlayToGameOver(40);
    // What comes next is a check that something did not happen, so it has to wait until every
    // routine has ended. Checked earlier, a second failure still on its way would go unnoticed.
    ASSERT_TRUE(WaitForNetwork([&] { return Server().runningRoutineCount() == 0; }));
    EXPECT_EQ(server.Line(id, rank_service::Period::Month).score, second.best);
    EXPECT_EQ(FailedSubmissions(), 1) << "no second try at the missing route";
}

TEST_P(RankSubmitTest, AResumedGameIsSubmittedWhenItsLogCameWithItElseGoesByTheRankRequest) {
    RankServer server(GetParam(), true);
    if (!server.available()) GTEST_SKIP() << TestStores::SkipReason();
    const std::string url = server.Start();
    for (const bool logKept : {true, false}) {
        SCOPED_TRACE(logKept ? "log kept" : "log lost");
        // Ends the old session before the preference is seeded, so that the running game cannot
        // write its own state over it.
        session_.reset();
        SeedPreference(ServerManager::kPlayerIdKey, Id(logKept ? 1 : 2));  // a line of its own
        LaunchWith({"rank.server=" + url});
        Click("PlayButton");
        rules::GreedyPlayer player(9);
        for (int move = 0; move < 5; ++move) Game().Execute(*player.Choose(Game().Rules()));
        // Ends the session in the middle of a game, five moves in, so the next launch has a game
        // to resume.
        session_.reset();
        // Replaces only the stored logs. The saved game itself stays, so the game resumes but can
        // no longer prove its earlier moves.
        if (!logKept) SeedPreference("game_logs", "{}");  // as a version without logs left it
        LaunchWith({"rank.server=" + url});
        Click("PlayButton");
        EXPECT_GT(Game().Rules().state().score, 0) << "resumed";
        const FinishedGame game = PlayToGameOver(11);
        EXPECT_EQ(game.verifiableLog.empty(), !logKept);
        ASSERT_TRUE(WaitForNetwork([&] { return Server().runningRoutineCount() == 0; }));
        const rank_service::BoardLine line =
            server.Line(Server().PlayerId(), rank_service::Period::Today);
        // The best and not the score, because the second pass uses the same data directory and the
        // first pass's best may still stand there.
        EXPECT_EQ(line.score, game.best);
        EXPECT_EQ(line.verified, logKept);
        // For the lost log this shows that the client did not even try: a game without a complete
        // log goes straight to the rank request and is not first refused by the server.
        EXPECT_EQ(FailedSubmissions(), 0) << "nothing was refused";
    }
}

TEST_P(RankSubmitTest, TheDaysCountedDailyGameIsSubmittedVerifiedAndAPracticeGameSendsNothing) {
    RankServer server(GetParam(), true);
    if (!server.available()) GTEST_SKIP() << TestStores::SkipReason();
    LaunchWith({"rank.server=" + server.Start()});
    const std::string id = Server().PlayerId();
    ASSERT_EQ(Run("start daily"), 0) << lastScriptMessage_;
    const FinishedGame counted = PlayToGameOver(3);
    ASSERT_TRUE(counted.daily && !counted.practice);
    ASSERT_FALSE(counted.verifiableLog.empty()) << "the day's attempt, played whole";
    ASSERT_TRUE(WaitForNetwork(
        [&] { return server.Line(id, rank_service::Period::Today).score == counted.score; }));
    EXPECT_TRUE(server.Line(id, rank_service::Period::Today).verified);

    // Replaying after the day's counted attempt starts a practice game, which is checked below by
    // its flags.
    ASSERT_EQ(Run("wait 0.5\nclick GameOverReplay"), 0) << lastScriptMessage_;
    ASSERT_TRUE(PopupsAre({})) << Dump()["popups"].dump();
    Seconds(0.5);
    const FinishedGame practice = PlayToGameOver(40);
    ASSERT_TRUE(practice.daily && practice.practice);
    EXPECT_TRUE(practice.verifiableLog.empty());
    ASSERT_TRUE(WaitForNetwork([&] { return Server().runningRoutineCount() == 0; }));
    // The practice game must leave the line as the counted game set it, by either way a score can
    // reach the server. The wait above ensures that nothing is still being sent.
    EXPECT_EQ(server.Line(id, rank_service::Period::Today).score, counted.score)
        << "neither submitted nor sent as a best";
    EXPECT_EQ(FailedSubmissions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankSubmitTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         lattix_test::StoreName);

TEST_F(RankTest, AMalformedStoredPlayerIdIsReplacedByOneTheServerTakes) {
    SeedPreference("player_id", "device-1234");
    LaunchMeta();
    const std::string id = Server().PlayerId();
    EXPECT_TRUE(ServerManager::IsPlayerId(id)) << id;
    // The new id must also be written back under the same key, or each launch would make another
    // one.
    EXPECT_EQ(Preferences::Instance().GetString("player_id"), id);
}

TEST_F(RankTest, AFailedRequestLeavesThePreviousListInPlace) {
    RankServer tool(StoreKind::Sqlite);
    const std::string good = tool.Start();
    tool.Report(Id(1), 700);
    LoopbackServer bad;
    // Builds a handler that answers with a fixed status and body. Both are captured by value,
    // because the handler is called long after this call has returned.
    const auto fixed = [](int status, std::string body) {
        return [status, body](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        };
    };
    // A complete and correct board, sent with status 500 so that the status alone makes it fail.
    // If it were listed by mistake, the name Nope would show up in the rows.
    const std::string okBody =
        R"({"status":"ok","data":{"ranks":[{"rank":1,"name":"Nope","score":1}],"playerRank":{"rank":1,"name":"Nope","score":1}}})";
    bad.server().Get("/500/getRanks", fixed(500, okBody));
    bad.server().Get("/error/getRanks", fixed(200, R"({"status":"error","data":{"ranks":[]}})"));
    bad.server().Get("/text/getRanks", fixed(200, "<html>maintenance</html>"));
    bad.server().Get("/types/getRanks",
                     fixed(200, R"({"status":"ok","data":{"ranks":{"rank":1},"playerRank":{}}})"));
    // Well-formed, at about 50 bytes a row close to 3 MB, so its size is the only thing wrong with
    // it.
    bad.server().Get("/huge/getRanks", fixed(200, ManyRows(60'000, 59'000)));
    // Twenty arrays inside one another, all properly closed: valid JSON that is refused for its
    // depth.
    bad.server().Get("/deep/getRanks",
                     fixed(200, R"({"status":"ok","data":{"ranks":[)" + std::string(20, '[') +
                                    std::string(20, ']') + "]}}"));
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
    // The first six answer badly in different ways. At the last address no server of this test
    // listens, so the connection itself fails.
    const std::string servers[] = {badBase + "/500",    badBase + "/error", badBase + "/text",
                                   badBase + "/types",  badBase + "/huge",  badBase + "/deep",
                                   "http://127.0.0.1:9"};
    const RankBoardType tabs[] = {RankBoardType::Week, RankBoardType::Month};
    int round = 0;
    for (const std::string& server : servers) {
        Server().serverAddr = server;
        Seconds(6);  // nothing cached
        // Set directly and not by a click, so StartRefresh below makes the only request of the
        // round. The tabs alternate: Week, Month, Week and so on.
        Board().currentRankBoard = tabs[round++ % 2];
        Board().StartRefresh();
        ASSERT_TRUE(WaitForNetwork([this] { return !Loading(); })) << server;
        Frames(1);
        EXPECT_EQ(RowNames(), before) << server;
        // round was raised when the tab was chosen, so it now equals the number of servers tried:
        // one warning after the first, seven after the last. Each failure must be logged exactly
        // once.
        EXPECT_EQ(warnings.size(), static_cast<size_t>(round)) << server;
    }
    Log::RemoveSink(sink);
}

TEST_F(RankTest, APlayerWithoutRankOrScoreShowsOnlyTheNameAndIsNotPinned) {
    LoopbackServer server;
    // Rank -1 and score -1 stand for a player with no place on the board. Neither listed line is
    // the player's, so no row may be marked as their own.
    server.server().Get("/getRanks", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"ok","data":{"ranks":[{"rank":1,"name":"Ada","score":40},
            {"rank":2,"name":"Bo","score":30}],"playerRank":{"rank":-1,"name":"Me","score":-1}}})",
                             "application/json");
    });
    LaunchWith({"rank.server=" + server.Start()});
    OpenBoardAndWait();
    EXPECT_FALSE(Board().demoNotice->activeSelf()) << "a real server's board";
    ASSERT_EQ(Rows().size(), 2u);
    for (RankItem* row : Rows()) EXPECT_FALSE(row->IsSelfRank());
    EXPECT_FALSE(Board().selfRankItemInList);
    Frames(2);
    EXPECT_FALSE(PinnedShown());

    RankItem& line = *Board().selfRankItem;
    // Fills the pinned row by hand, since the board leaves it hidden for such a player. The row
    // must then hide the rank and score texts rather than print -1.
    line.SetRankInfo({-1, "Me", -1});
    EXPECT_EQ(line.nameText->text(), "Me");
    EXPECT_FALSE(line.rankText->gameObject().activeSelf());
    EXPECT_FALSE(line.scoreText->gameObject().activeSelf());
}

TEST_F(RankTest, WhenRefreshesOfOneTabOverlapTheLastToFinishWins) {
    LoopbackServer http;
    HeldReplies replies(http);
    LaunchWith({"rank.server=" + http.Start()});
    OpenBoard();
    // The first request is still held, so two requests of the same tab are now open together. They
    // ask for the same board, and only their order of arrival tells them apart.
    Board().OnPlayerNameChanged();  // a second refresh of the same tab
    ASSERT_TRUE(WaitForNetwork([&] { return replies.types().size() == 2; }));
    replies.Release(1, "Second");
    ASSERT_TRUE(
        WaitForNetwork([this] { return RowNames() == std::vector<std::string>{"Second"}; }));
    // The older request finishes last, and its list replaces the newer one. Within one tab the
    // order of finishing decides, not the order of asking.
    replies.Release(0, "First");
    ASSERT_TRUE(WaitForNetwork([this] { return RowNames() == std::vector<std::string>{"First"}; }));
    EXPECT_FALSE(Loading());
}

// Whether the tab now shown is answered before or after the tab left behind.
class RankTabChangeTest : public RankTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RankTabChangeTest, OneClickOneRequestAndALateReplyOfTheTabLeftOnlyFillsTheCache) {
    const bool shownFirst = GetParam();
    LoopbackServer http;
    HeldReplies replies(http);
    LaunchWith({"rank.server=" + http.Start()});
    OpenBoard();  // today's request waits on the server
    Seconds(0.4);
    // Two transfers run side by side: the week's request must not reach the server first.
    ASSERT_TRUE(WaitForNetwork([&] { return replies.types().size() == 1; }));
    Click("WeekButton", 0);
    ASSERT_TRUE(WaitForNetwork([&] { return replies.types().size() == 2; }));
    // Gives a surplus request time to show itself, so that the exact comparison below would catch
    // a click that asked twice.
    Frames(3);
    EXPECT_EQ(replies.types(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Board().currentRankBoard, RankBoardType::Week);

    // Request 0 is always answered as Today and request 1 as Week; the parameter changes only the
    // order. With true the calls are Release(1, "Week") and then Release(0, "Today"), with false
    // the other way round.
    replies.Release(shownFirst ? 1 : 0, shownFirst ? "Week" : "Today");
    replies.Release(shownFirst ? 0 : 1, shownFirst ? "Today" : "Week");
    // Two cached boards mean that both replies have been processed, the late one included. Only
    // then does the check of the rows show that the reply for the tab left behind did not replace
    // them.
    ASSERT_TRUE(WaitForNetwork([this] { return Server().cachedBoardCount() == 2; }));
    Frames(2);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Week"});
    EXPECT_EQ(Server().CurrentRankBoard()->ranks.at(0).name, "Week");
    EXPECT_FALSE(Loading());

    Click("TodayButton", 0);  // the late reply is in the cache: no request
    Frames(1);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Today"});
    EXPECT_EQ(replies.types().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Orders, RankTabChangeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ShownTabAnsweredFirst" : "ShownTabAnsweredLast";
                         });

TEST_F(RankTest, ALongBoardShowsItsFirstHundredRowsAndThePlayersOwn) {
    LoopbackServer http;
    // The player stands at 2500 of 3000, far beyond the part of the list that is shown.
    const std::string body = ManyRows(3'000, 2'500);
    http.server().Get("/getRanks", [&body](const httplib::Request&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    LaunchWith({"rank.server=" + http.Start()});
    OpenBoardAndWait();
    const std::vector<RankItem*> rows = Rows();
    // The first hundred rows are rows[0] to rows[99], Rival1 to Rival100. The player's own row
    // follows directly as rows[100] and keeps its true rank, 2500, with the rows between left out.
    ASSERT_EQ(rows.size(), RankReply::kMaxRows + 1);
    EXPECT_EQ(rows[99]->nameText->text(), "Rival100");
    EXPECT_EQ(rows.back()->nameText->text(), "Me");
    EXPECT_EQ(rows.back()->rankText->text(), "2500");
    EXPECT_TRUE(rows.back()->IsSelfRank());
    EXPECT_EQ(Board().selfRankItemInList.get(), rows.back());
}

TEST_F(RankTest, OpenedFromTheProfileItHidesItAndBringsItBack) {
    LaunchMeta();
    Popups().Show("profile");
    Seconds(0.5);
    Click("RankButton", 0.1);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"rank"});
    // The board remembers which popup it was opened from, so that closing it can bring that one
    // back.
    EXPECT_EQ(Board().fromPopupId, std::optional<std::string>("profile"));
    Seconds(1.2);
    Run("back");
    Seconds(0.5);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"profile"});
    // Cleared once the profile is back, so a later opening from elsewhere does not bring the
    // profile up on closing.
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
    // The server address may carry a path, and the client puts /ping after it. This lets one
    // server play both a working and a failing one.
    LaunchWith({"rank.server=" + url + "/down"});
    ServerManager& manager = Server();
    manager.StartCoroutine(manager.PingServer());
    // IsConnected() is false from the start, so the false checked next means something only after
    // the ping has run to its end.
    ASSERT_TRUE(WaitForNetwork([&] { return manager.runningRoutineCount() == 0; }));
    EXPECT_FALSE(manager.IsConnected());
    manager.serverAddr = url + "/ok";
    manager.StartCoroutine(manager.PingServer());
    ASSERT_TRUE(WaitForNetwork([&] { return manager.IsConnected(); }));
}

TEST(RankWire, QueryValuesArePercentEncoded) {
    // Letters, digits and the marks - . _ ~ stay as they are, and every other byte becomes % and
    // two capital hex digits. A space turns into %20, not a plus sign, and é is two bytes in
    // UTF-8, hence %C3%A9.
    const std::pair<std::string, std::string> cases[] = {{"abc019", "abc019"},
                                                         {"-._~", "-._~"},
                                                         {"a b&c=d", "a%20b%26c%3Dd"},
                                                         {"é/?#", "%C3%A9%2F%3F%23"}};
    for (const auto& [raw, encoded] : cases) EXPECT_EQ(ServerManager::UrlEncode(raw), encoded);
}

TEST(RankWire, OnlyAnOkReplyCountsAndAnUnreadableLineIsSkippedAlone) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        // Whether the reply is accepted as a whole. If not, the rows and player of the case are
        // never compared.
        bool counts;
        std::vector<RankInfo> rows;
        // Left out where the reply has no playerRank, which gives a default RankInfo. A playerRank
        // that is there but unreadable gives rank -1 and score -1 instead.
        RankInfo player = {};
    };
    // The opening of an accepted reply; each case appends the value of data and the closing brace.
    const std::string ok = R"({"status":"ok","data":)";
    // Two levels of fault are told apart. A wrong envelope, such as a bad status, ranks that are
    // no array, or too much depth or size, refuses the whole reply; a bad line is dropped and its
    // neighbours stay. Whole numbers written as floats are taken, so 2e3 is 2000, but 1.5 is not.
    // Numbers must fit 32 bits: 2147483647 passes and 2147483648 costs its line. A verified value
    // other than true leaves the line in place, unverified.
    const Case cases[] = {
        {"Plain",
         200,
         ok + R"({"ranks":[{"rank":3,"name":"A","score":9}],"playerRank":{"rank":3}}})",
         true,
         {{3, "A", 9}},
         {3, "", 0}},
        {"NoData", 200, R"({"status":"ok"})", true, {}},
        {"EmptyLine", 200, ok + R"({"ranks":[{}]}})", true, {{0, "", 0}}},
        {"VerifiedOnlyWhenTrue",
         200,
         ok +
             R"({"ranks":[{"rank":1,"verified":true},{"rank":2,"verified":"yes"},{"rank":3,"verified":1}]}})",
         true,
         {{1, "", 0, true}, {2, "", 0}, {3, "", 0}}},
        {"IntegralFloats",
         200,
         ok + R"({"ranks":[{"rank":1.0,"name":"A","score":2e3}]}})",
         true,
         {{1, "A", 2000}}},
        {"FractionSkipped",
         200,
         ok + R"({"ranks":[{"rank":1.5},{"rank":2,"name":"B"}]}})",
         true,
         {{2, "B", 0}}},
        {"ScoreAbove32BitsSkipped",
         200,
         ok + R"({"ranks":[{"rank":1,"score":2147483648},{"rank":2,"score":2147483647}]}})",
         true,
         {{2, "", 2147483647}}},
        {"HugeUnsignedSkipped",
         200,
         ok + R"({"ranks":[{"rank":18446744073709551615},{"rank":-2147483648}]}})",
         true,
         {{-2147483648, "", 0}}},
        {"WrongTypesSkipped",
         200,
         ok + R"({"ranks":[{"name":7},{"rank":"1"},3,null,{"rank":4,"name":"D"}]}})",
         true,
         {{4, "D", 0}}},
        {"UnreadablePlayerHasNoRow",
         200,
         ok + R"({"ranks":[{"rank":0,"name":"Z"}],"playerRank":{"score":"12"}}})",
         true,
         {{0, "Z", 0}},
         {-1, "", -1}},
        {"Status500", 500, ok + "{}}", false, {}},
        {"StatusError", 200, R"({"status":"error"})", false, {}},
        {"StatusNotText", 200, R"({"status":true})", false, {}},
        {"NotJson", 200, "not json", false, {}},
        {"NotAnObject", 200, R"(["status","ok"])", false, {}},
        {"RanksNotAnArray", 200, ok + R"({"ranks":{}}})", false, {}},
        {"DataNotAnObject", 200, ok + "[]}", false, {}},
        {"TooDeep",
         200,
         ok + R"({"ranks":[)" + std::string(20, '[') + std::string(20, ']') + "]}}",
         false,
         {}},
        {"TooLarge",
         200,
         ok + R"({"ranks":[],"pad":")" + std::string(RankReply::kMaxBodyBytes, 'x') + R"("}})",
         false,
         {}},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto board = RankReply::ParseRanks(c.status, c.body, why);
        EXPECT_EQ(board.has_value(), c.counts) << c.name;
        if (!board) {
            // A refusal must give a reason. The continue after it keeps the checks below from
            // reading a board that is not there.
            EXPECT_FALSE(why.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(board->ranks, c.rows) << c.name;
        EXPECT_EQ(board->playerRank, c.player) << c.name;
    }
    RankInfo info{5, "keep", 5};
    EXPECT_FALSE(ServerManager::SetRankInfo(info, nlohmann::json{{"rank", "x"}}));
    // The rank alone could be read here, but the name is a number. Nothing may be stored unless
    // the whole line is readable, so info keeps all its old values, the rank included.
    EXPECT_FALSE(ServerManager::SetRankInfo(info, nlohmann::json{{"rank", 1}, {"name", 3}}));
    EXPECT_EQ(info, (RankInfo{5, "keep", 5}));
}

}  // namespace
