/*
 * Plays games through the rules, writes them as text logs and checks that reading a log back gives
 * the same game or a refusal. LoggedTimedGame makes the text: a header line, a line with the
 * starting state, then a line for each applied action with its step count and the hash after it.
 * ReplayStream runs such a text through the rules again, so a changed column or score has to
 * surface as a failed replay. ActionLog::Read is tried on malformed texts, and Simulate runs
 * greedy players in three modes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <nlohmann/json.hpp>

#include "RulesFixture.h"
#include "game/rules/ActionLog.h"
#include "game/rules/ActionReplay.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/RulesHash.h"
#include "game/rules/Simulation.h"
#include "game/rules/StateJson.h"

namespace rules::test {
namespace {

// Length of one tick in seconds of game time, also written into the header so that a replay can
// use ticks of the same size.
constexpr float kStep = 0.02f;

// A timed game played by the greedy player with ticks between its moves, logged as the game does.
std::string LoggedTimedGame(int moves, GameState* end = nullptr) {
    Game game(Catalog(), Game::NewGame(Catalog(), GameMode::TIMED, Rng(11), 0, false));
    LoggedGame log{game.state(), {}};
    GreedyPlayer player(4);
    // An action the rules refuse leaves no line in the log. The step count is read before the
    // action and the hash after it, so the hash covers what the action did.
    auto run = [&](const Action& a) {
        const int64_t t = game.state().ticks;
        if (game.Execute(a).applied) log.actions.push_back({t, a, HashState(game.state())});
    };
    for (int i = 0; i < moves; ++i) {
        // The ticks go straight to Execute and not through run, so they have no lines of their
        // own. A replay has to rebuild them from the step counts: seven before each move.
        for (int t = 0; t < 7; ++t) game.Execute(Tick{kStep});
        const auto move = player.Choose(game);
        if (!move) break;
        run(*move);
        run(FillBar{});
        // Mixes in other kinds of action: a turn of slot 0 after the fourth move, an undo after
        // the sixth and an assist after the eighth.
        if (i == 3) run(UseBooster{BoosterType::ROTATE_BLOCK, 0});
        if (i == 5) run(Undo{});
        if (i == 7) run(Assist{});
    }
    if (end) *end = game.state();
    std::string text = ActionLog::HeaderLine(Catalog(), kStep) + "\n" + ActionLog::GameLine(log.start) + "\n";
    for (const LoggedAction& a : log.actions) text += ActionLog::ActionLine(a) + "\n";
    return text;
}

TEST(ActionLogTest, ALoggedGameReplaysThroughTheRulesToTheSameState) {
    GameState end;
    std::istringstream in(LoggedTimedGame(40, &end));
    const ReplayResult r = ReplayStream(in, Catalog());
    ASSERT_TRUE(r.ok) << r.message;
    // Forty moves log at most forty placements, so a higher count means that other kinds of action
    // were replayed as well.
    EXPECT_GT(r.actions, 40);
    EXPECT_EQ(HashState(r.last), HashState(end));
    EXPECT_TRUE(r.last.assisted) << "the shown best move is part of the game";
}

TEST(ActionLogTest, AnAssistedGameRaisesNoBestAndSaysSoInItsState) {
    GameState s = StateWith(GameMode::CLASSIC, kEmpty, {"square3", "square3", "square3"});
    // The nine blocks of square3 bring 40 to 49, past the best of 45, so a best that wrongly rose
    // would show.
    s.score = 40;
    s.best = 45;
    Game game(Catalog(), s);
    const GameState before = game.state();
    ASSERT_TRUE(game.Execute(Assist{}).applied);
    EXPECT_FALSE(game.Query(Assist{})) << "once is enough";
    ASSERT_TRUE(game.Execute(Place{0, 2, 0}).applied);  // the anchor is the top-left block
    EXPECT_EQ(game.state().score, 49);
    EXPECT_EQ(game.state().best, 45);
    EXPECT_NE(HashState(game.state()), HashState(before));

    std::string why;
    const auto back = StateFromJson(StateToJson(game.state()), Catalog(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(back->assisted);
    EXPECT_FALSE(StateToJson(before).contains("assisted")) << "an unassisted game is written as it always was";

    GameState tutorial = before;
    tutorial.tutorial = true;
    EXPECT_FALSE(Game(Catalog(), tutorial).Query(Assist{}));
}

TEST(ActionLogTest, AnyChangedActionOrScoreIsCaught) {
    const std::string text = LoggedTimedGame(20);
    // Another cell for a placement: illegal or a different state either way.
    std::string moved = text;
    const size_t at = moved.find("\"col\":");
    ASSERT_NE(at, std::string::npos);
    // The text searched for is six characters long, so at + 6 is the column digit. Columns run
    // from 0 to 9 and one character is enough: 4 becomes 5, and 9 wraps to 0.
    moved[at + 6] = moved[at + 6] == '9' ? '0' : static_cast<char>(moved[at + 6] + 1);
    std::istringstream in(moved);
    EXPECT_FALSE(ReplayStream(in, Catalog()).ok);

    // A raised score in the starting state.
    std::string raised = text;
    const size_t score = raised.find("\"score\":0");
    ASSERT_NE(score, std::string::npos);
    // The nine characters replaced are the key, its colon and the 0. The line stays valid JSON,
    // which leaves it to the hashes to tell.
    raised.replace(score, 9, "\"score\":900");
    std::istringstream in2(raised);
    const ReplayResult r = ReplayStream(in2, Catalog());
    EXPECT_FALSE(r.ok) << "the first digest no longer matches";
}

struct BadLog {
    const char* name;
    std::string text;
};
// GoogleTest finds PrintTo through the namespace of the type, so it has to stay beside BadLog.
void PrintTo(const BadLog& b, std::ostream* os) { *os << b.name; }

class BadLogs : public ::testing::TestWithParam<BadLog> {};

TEST_P(BadLogs, AreRefusedWithTheLineThatIsWrong) {
    std::istringstream in(GetParam().text);
    std::string why;
    EXPECT_FALSE(ActionLog::Read(in, Catalog(), why).has_value());
    EXPECT_NE(why.find("line"), std::string::npos) << why;
}

// Both texts are built during static initialization, so Catalog() has to work before main runs.
const std::string kHeader = ActionLog::HeaderLine(Catalog(), kStep) + "\n";
const std::string kGame = ActionLog::GameLine(Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(1), 0, false)) + "\n";

// Each case is right up to its last line: a bad header stands alone, while a bad action follows a
// good header and, but for one case, a good starting state.
INSTANTIATE_TEST_SUITE_P(
    Logs, BadLogs,
    ::testing::Values(BadLog{"NotALog", "{\"format\":\"other\"}\n"},
                      BadLog{"OtherPieces", "{\"format\":\"lattix-actions\",\"version\":1,\"pieces\":\"0000000000000000\",\"tick\":0.02}\n"},
                      BadLog{"ActionBeforeAnyGame", kHeader + "{\"t\":0,\"a\":\"undo\",\"hash\":\"0000000000000000\"}\n"},
                      BadLog{"UnknownAction", kHeader + kGame + "{\"t\":0,\"a\":\"teleport\",\"hash\":\"0000000000000000\"}\n"},
                      BadLog{"SlotOutOfRange", kHeader + kGame + "{\"t\":0,\"a\":\"place\",\"slot\":7,\"row\":0,\"col\":0,\"hash\":\"0000000000000000\"}\n"},
                      BadLog{"FormatNotAText", "{\"format\":7}\n"},
                      BadLog{"HeaderWithoutVersionOrStep", "{\"format\":\"lattix-actions\"}\n"},
                      BadLog{"ActionWithoutStepCount", kHeader + kGame + "{\"a\":\"undo\",\"hash\":\"0000000000000000\"}\n"},
                      BadLog{"ActionWithoutHash", kHeader + kGame + "{\"t\":0,\"a\":\"undo\"}\n"},
                      BadLog{"DeepNesting", kHeader + std::string(100, '[') + std::string(100, ']') + "\n"},
                      BadLog{"BombOnAFreeCell", kHeader + [] {
                                 GameState s = Game::NewGame(Catalog(), GameMode::BOMB, Rng(1), 0, false);
                                 s.position.bombs = {{5, 3}};
                                 return ActionLog::GameLine(s);
                             }() + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulationTest, GreedyGamesEndAndScoreAtLeastTheirPlacements) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BOMB}) {
        const SimulationSummary s = Simulate(Catalog(), mode, 9, 5, [](uint64_t seed) {
            // The lambda owns its player and is mutable because choosing a move can change the
            // player. Each call of the factory makes a new one from the seed it is given.
            return [p = GreedyPlayer(seed)](const Game& g) mutable { return p.Choose(g); };
        });
        EXPECT_EQ(s.games, 5);
        for (const GameResult& r : s.results) {
            EXPECT_GT(r.placements, 0);
            // A piece has at least one block and each block placed is worth a point.
            EXPECT_GE(r.score, r.placements);
        }
    }
}

}  // namespace
}  // namespace rules::test
