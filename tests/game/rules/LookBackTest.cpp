/*
 * Checks the search for a lesson in a finished game: a move after which the game was lost, though
 * another line of play would have survived. GreedyGame plays from a given state and logs each move
 * with its hash, and FindLesson takes that log. The tests then check the lesson against a board
 * made for it, play its line through the rules, and stop a search before it starts.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "game/rules/GreedyPlayer.h"
#include "game/rules/LookBack.h"
#include "game/rules/RulesHash.h"

namespace rules::test {
namespace {

// A game from `start` played by the greedy player until it is stuck, logged as the game logs it.
LoggedGame GreedyGame(const GameState& start, uint64_t seed, Place* first = nullptr) {
    Game game(Catalog(), start);
    LoggedGame log{start, {}};
    GreedyPlayer player(seed);
    while (!game.Lost()) {
        const auto move = player.Choose(game);
        if (!move) break;
        // Hands the opening move to the caller, who can then compare it with the move the lesson
        // names.
        if (first && log.actions.empty()) *first = *move;
        game.Execute(*move);
        log.actions.push_back({game.state().ticks, *move, HashState(game.state())});
    }
    return log;
}

TEST(LookBackTest, TheLessonIsTheClearThatBlockedTheOtherPieces) {
    // The small corner clears a row at once, and then neither other piece fits; held back, all
    // three go.
    const GameState start =
        StateWith(GameMode::CLASSIC,
                  {".#...#.##.", "#####.####", "##.###...#", ".#..#..#.#", ".....#####",
                   "#..#.#.##.", "##.####..#", "##..#.##.#", ".##...#..#", ".##..####."},
                  {"corner3_bottom_right", "corner5_bottom_right", "square2"});
    Place greedy;
    const LoggedGame game = GreedyGame(start, 1, &greedy);
    const Lesson lesson = FindLesson(game, Catalog(), 0.02f);
    ASSERT_TRUE(lesson.found);
    // Moves are numbered from 1: the lesson is the greedy player's opening move, and the state
    // before it has the cells of the start.
    EXPECT_EQ(lesson.move, 1);
    EXPECT_EQ(lesson.played, greedy);
    EXPECT_EQ(lesson.before.position.cells, start.position.cells);
    EXPECT_TRUE(lesson.line.value.alive);
    // The better line opens with a step that clears nothing, where the greedy player took the row
    // at once.
    EXPECT_EQ(lesson.line.steps[0].cleared, Bits{0});
}

TEST(LookBackTest, ALostGameFromTheStartHasALessonTheSolverWouldHaveSurvived) {
    const LoggedGame game =
        GreedyGame(Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(21), 0, false), 3);
    const Lesson lesson = FindLesson(game, Catalog(), 0.02f);
    ASSERT_TRUE(lesson.found);
    Game there(Catalog(), lesson.before);
    EXPECT_TRUE(there.Query(lesson.played)) << "the player's own move, in the game as it stood";
    for (int i = 0; i < lesson.line.count; ++i) {
        const LineStep& s = lesson.line.steps[static_cast<size_t>(i)];
        // Each step has to be legal where the one before it left the board, so the line is
        // replayed from the state before the mistake.
        ASSERT_TRUE(there.Execute(Place{s.slot, s.row, s.col}).applied) << "step " << i;
    }
    EXPECT_FALSE(there.Lost());
}

TEST(LookBackTest, AStopAskedForEndsTheSearchWithNothing) {
    const LoggedGame game =
        GreedyGame(Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(21), 0, false), 3);
    // The flag is set before the search begins. The same game has a lesson in the test above, so
    // finding none here is due to the stop.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(FindLesson(game, Catalog(), 0.02f, &cancel).found);
}

}  // namespace
}  // namespace rules::test
