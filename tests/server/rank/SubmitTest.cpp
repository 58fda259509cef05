// "/submit" over real HTTP on each store: a game played through the rules is replayed and its
// score recorded as verified; a changed, unfinished or resumed game is refused and changes nothing.
#include <functional>
#include <variant>

#include "server/support/RankServerFixture.h"

using namespace rank_service;
using lattix_test::Id;
using lattix_test::PlayClassic;
using lattix_test::PlayedGame;
using lattix_test::Ranks;
using lattix_test::Rehash;
using lattix_test::StoreKind;
using json = nlohmann::json;

namespace {

// Runs against a real server on the fixture's store, so a test can look at a result through HTTP
// or directly in `store_`.
class SubmitTest : public lattix_test::RankServerTest {
  protected:
    // The player's line on each of the three boards.
    std::vector<json> PlayerLines(const std::string& id) {
        std::vector<json> lines;
        for (int type = 0; type < 3; ++type) {
            // The query itself reports a score, so 0 is sent: it can't replace a higher best that
            // the player already has.
            lines.push_back(Get(Ranks(id, type, 0)).second["data"]["playerRank"]);
        }
        return lines;
    }
};

// The index of the n-th action of that kind.
template <class A>
size_t NthOf(const rules::LoggedGame& log, int n) {
    for (size_t i = 0; i < log.actions.size(); ++i) {
        if (std::holds_alternative<A>(log.actions[i].action) && n-- == 0) return i;
    }
    throw std::runtime_error("the game has too few such actions");
}

TEST_P(SubmitTest, AGamePlayedThroughTheRulesIsRecordedOnEveryBoardAsVerified) {
    const PlayedGame rescued = PlayClassic(11);
    const PlayedGame declined = PlayClassic(12, false);
    ASSERT_GT(rescued.placements, 20);
    // With the second chance declined the log ends on an offer that nobody took, and such a game
    // must still count as ended.
    ASSERT_TRUE(std::holds_alternative<rules::OfferRescue>(declined.log.actions.back().action));

    // The whole reply is compared, so an extra or missing field fails too.
    EXPECT_EQ(
        Submit(Id(1), rescued.Text()),
        (std::pair<int, json>{200, {{"status", "ok"}, {"data", {{"score", rescued.score}}}}}));
    EXPECT_EQ(Submit(Id(2), declined.Text()).first, 200);
    ASSERT_EQ(Get(Ranks(Id(3), 0, 5)).first, 200);  // a best that was only reported

    for (const json& line : PlayerLines(Id(1))) {
        EXPECT_EQ(line["score"], rescued.score);
        EXPECT_EQ(line["verified"], true);
    }
    EXPECT_EQ(PlayerLines(Id(2))[2]["score"], declined.score);
    const json month = Get(Ranks(Id(3), 2, 5)).second["data"];
    // The reported 5 is last of three, below both replayed games, so one board shows marked and
    // unmarked lines together.
    ASSERT_EQ(month["ranks"].size(), 3u);
    EXPECT_EQ(month["ranks"][2]["score"], 5);
    EXPECT_EQ(month["ranks"][2]["verified"], false);
    EXPECT_EQ(month["ranks"][0]["verified"], true);
}

TEST_P(SubmitTest, AChangedUnfinishedOrResumedGameIsRefusedAndChangesNothing) {
    // Starts the service again over the same store with both rates at 0, which means no limit.
    // Otherwise the later tries could be turned away for their number and not for their content.
    Serve({100, RateLimit{0, 0}, RateLimit{0, 0}});  // many tries of one player
    const PlayedGame game = PlayClassic(21);
    // The changes below reach into the log by fixed positions, up to index 30, and a short game
    // would not have them.
    ASSERT_GT(game.placements, 40);
    using Change = std::function<void(rules::LoggedGame&)>;
    // A cheat that lets the digests be made again ends the log right after its own actions.
    const auto insertAt = [](size_t at, std::vector<rules::Action> actions) {
        // Both values are captured by copy, because the change runs later, in the loop over the
        // cases.
        return [at, actions](rules::LoggedGame& g) {
            // Cutting the tail matters: actions that followed in the real game may be illegal
            // after the inserted ones, and `Rehash` would then fail. The digests of 0 are
            // placeholders that it fills in.
            g.actions.resize(at);
            for (const rules::Action& a : actions) g.actions.push_back({0, a, 0});
        };
    };
    struct Case {
        const char* name;
        Change change;
        const char* why;      // found in the reason given
        bool rehash = false;  // the cheat made the digests again
    };
    // The cut at `firstRescue + 3` keeps this rescue and two actions after it, so the rescue added
    // there has no offer of its own.
    const size_t firstRescue = NthOf<rules::Rescue>(game.log, 0);
    const Case cases[] = {
        {"OnePlacementMoved",
         [](rules::LoggedGame& g) {
             auto& place = std::get<rules::Place>(g.actions[NthOf<rules::Place>(g, 10)].action);
             // Wraps from column 9 to 0, so the column stays in range. The digests stay as they
             // were, and the replay can't follow the log past this action.
             place.col = (place.col + 1) % 10;
         },
         "the replay stopped"},
        {"OneDigestChanged", [](rules::LoggedGame& g) { g.actions[15].hash ^= 1; }, "the log says"},
        {"ScoreRaisedInTheGameLine", [](rules::LoggedGame& g) { g.start.score = 500; }, "new game",
         true},
        {"FirstTrayChosen",
         [](rules::LoggedGame& g) {
             rules::Slot& first = g.start.position.tray[0];
             // The remainder keeps the index inside the catalog, so the tray holds a real piece,
             // just not the one that was dealt.
             first.piece = (first.piece + 1) % lattix_test::Pieces().size();
         },
         "new game"},
        {"Unfinished", [](rules::LoggedGame& g) { g.actions.resize(g.actions.size() / 2); },
         "not ended"},
        {"ResumedFromAGameUnderWay",
         [](rules::LoggedGame& g) {
             // Replays the first 20 actions, makes the state reached the start and drops those
             // actions. The remaining digests still match, so only the check of the start can
             // catch it.
             rules::Game played(lattix_test::Pieces(), g.start);
             for (size_t i = 0; i < 20; ++i) played.Execute(g.actions[i].action);
             g.start = played.state();
             g.actions.erase(g.actions.begin(), g.actions.begin() + 20);
         },
         "new game"},
        {"RescueTakenWhileNotLost",
         insertAt(5, {rules::OfferRescue{rules::RescueKind::FreeRevive}, rules::Rescue{}}),
         "not lost", true},
        {"RescueWithoutOffer", insertAt(firstRescue + 3, {rules::Rescue{}}), "nobody offered",
         true},
        {"ExtraDeal", insertAt(7, {rules::Deal{}}), "no move of a classic game", true},
        {"ColumnsFell", insertAt(30, {rules::Fall{}}), "no move of a classic game", true},
        {"ClockStamped", [](rules::LoggedGame& g) { g.actions[3].ticks = 50; }, "clock", true},
        {"TimedGame",
         [](rules::LoggedGame& g) {
             // A proper fresh start with no actions, so what is left to object to is the mode.
             g.start = rules::Game::NewGame(lattix_test::Pieces(), GameMode::TIMED, rules::Rng(3),
                                            0, false);
             g.actions.clear();
         },
         "classic"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from carrying over into the next.
        rules::LoggedGame changed = game.log;
        c.change(changed);
        if (c.rehash) {
            // The rules themselves accept each of these logs and the digests agree, so the refusal
            // must come from the verifier's own checks.
            ASSERT_TRUE(Rehash(changed)) << c.name;
        }
        const auto [status, reply] = Submit(Id(5), PlayedGame{changed}.Text());
        EXPECT_EQ(status, 400) << c.name;
        EXPECT_EQ(reply["status"], "error") << c.name;
        EXPECT_NE(reply.value("reason", "").find(c.why), std::string::npos)
            << c.name << ": " << reply.dump();
    }
    const std::string whole = game.Text();
    // The first line with its line break. `TwoGames` repeats all that follows it, while
    // `OtherPieces` puts another header in its place and starts one character earlier to keep the
    // break.
    const std::string header = whole.substr(0, whole.find('\n') + 1);
    const std::string texts[][2] = {
        {"TwoGames", whole + whole.substr(header.size())},
        {"OtherPieces",
         std::string(
             R"({"format":"lattix-actions","version":1,"pieces":"0000000000000000","tick":0.02})") +
             whole.substr(header.size() - 1)},
        {"NotALog", "hello"},
        {"Empty", ""},
    };
    for (const auto& [name, text] : texts) EXPECT_EQ(Submit(Id(5), text).first, 400) << name;
    EXPECT_EQ(Submit("xyz", whole).first, 400) << "not a player id";
    // One byte over the limit gets 413 instead of 400: the size is refused as such, not as a bad
    // log.
    EXPECT_EQ(Submit(Id(5), std::string(GameVerifier::kMaxLogBytes + 1, '\n')).first, 413);

    // Read from the store directly, because a "/getRanks" reports a score and would itself put the
    // player on the boards.
    for (Period period : kPeriods) {
        const Board board =
            store_->Read(Id(5), SlotAt(period, lattix_test::kMondayNoonMs / 1000), 100);
        EXPECT_TRUE(board.ranks.empty());
        EXPECT_EQ(board.player.rank, -1);
    }
    // The unchanged game passes for the same player, so the refusals came from the changes and
    // left nothing behind that blocks a later submit.
    EXPECT_EQ(Submit(Id(5), whole).first, 200) << "the game itself";
}

INSTANTIATE_TEST_SUITE_P(Stores, SubmitTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         lattix_test::StoreName);

}  // namespace
