// The logs stored beside the resume records: a log's text grown action by action is the text
// written whole, whatever game comes next in its place.
#include <gtest/gtest.h>

#include <functional>

#include "game/modes/GameLogs.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/RulesHash.h"
#include "game/rules/RulesFixture.h"

namespace {

using namespace rules;

// A classic game of the greedy player, logged as the game does; `step` sees the log after each
// logged action.
LoggedGame Played(uint64_t seed, int moves, const std::function<void(const LoggedGame&)>& step = {}) {
    const PieceCatalog& catalog = rules::test::Catalog();
    Game game(catalog, Game::NewGame(catalog, GameMode::CLASSIC, Rng(seed), 0, false));
    LoggedGame log{game.state(), {}};
    GreedyPlayer player(4);
    for (int i = 0; i < moves; ++i) {
        const auto move = player.Choose(game);
        if (!move) break;
        const int64_t t = game.state().ticks;
        if (!game.Execute(*move).applied) break;
        log.actions.push_back({t, *move, HashState(game.state())});
        if (step) step(log);
    }
    return log;
}

TEST(GameLogsTest, ALogTextGrownActionByActionIsTheTextWrittenWhole) {
    const PieceCatalog& catalog = rules::test::Catalog();
    constexpr float kTick = 0.02f;
    GameLogs::LogText text;
    const LoggedGame first = Played(5, 30, [&](const LoggedGame& log) {
        ASSERT_EQ(text.Of(log, catalog, kTick), ActionLog::Text(log, catalog, kTick));
    });
    ASSERT_GE(first.actions.size(), 20u);

    struct Case {
        const char* what;
        LoggedGame log;
        float tick;
    };
    LoggedGame diverged = first;  // its last action went another way, and one more followed
    diverged.actions.back().hash ^= 1;
    diverged.actions.push_back(first.actions.front());
    for (const Case& c : {Case{"the same start gone another way", diverged, kTick},
                          Case{"another game as long", Played(6, 30), kTick},
                          Case{"a shorter one", Played(7, 3), kTick},
                          Case{"a new game with no action yet", LoggedGame{first.start, {}}, kTick},
                          Case{"the first again, another step length", first, 0.05f}}) {
        EXPECT_EQ(text.Of(c.log, catalog, c.tick), ActionLog::Text(c.log, catalog, c.tick)) << c.what;
    }
    // Put in place by its owner, which says so: written afresh even where it would seem to go on.
    LoggedGame transposed = first;
    std::swap(transposed.actions[0], transposed.actions[1]);
    text.Reset();
    EXPECT_EQ(text.Of(transposed, catalog, kTick), ActionLog::Text(transposed, catalog, kTick));
}

}  // namespace
