// A game logged whole: the stream a new game was dealt from, found back from its state, and the
// end of a game.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "game/rules/WholeGame.h"

namespace rules::test {
namespace {

// Checks that Previous undoes exactly one Next. It is called twice on the same stream and has to
// give the same state both times, so it must return a stepped-back copy and leave the stream where
// it is.
TEST(WholeGameTest, PreviousStepsTheStreamBackOneDraw) {
    Rng seeds(5);
    for (int i = 0; i < 1000; ++i) {
        Rng stream(seeds.Next());
        // Zero to six draws are thrown away first, so streams are stepped back to their very start
        // as well as to a later point: i = 9 skips two.
        for (int skip = i % 7; skip > 0; --skip) stream.Next();
        const Rng before = stream;
        const uint64_t draw = stream.Next();
        ASSERT_EQ(stream.Previous(), before) << i;
        Rng again = stream.Previous();
        EXPECT_EQ(again.Next(), draw) << i;
    }
}

// The stream found must equal the one handed to NewGame, in either mode. A state that differs from
// a fresh deal in a single field has to give no stream at all.
TEST(WholeGameTest, ANewGameGivesBackItsStreamAndNothingElseDoes) {
    const GameState fresh = Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(2024), 345, false);
    const std::optional<Rng> stream = NewGameStream(fresh, Catalog());
    ASSERT_TRUE(stream);
    EXPECT_EQ(*stream, Rng(2024));
    EXPECT_TRUE(
        NewGameStream(Game::NewGame(Catalog(), GameMode::BOMB, Rng(9), 0, false), Catalog()));

    struct Case {
        const char* name;
        void (*change)(GameState&);
    };
    // Each entry spoils one thing. The tray piece moves on by one modulo 19, so 18 becomes 0:
    // still in range, but no longer the piece dealt.
    const Case changed[] = {
        {"ScoreRaised", [](GameState& s) { s.score = 100; }},
        {"CellTaken", [](GameState& s) { s.position.cells |= CellBit(44); }},
        {"TrayChosen",
         [](GameState& s) { s.position.tray[0].piece = (s.position.tray[0].piece + 1) % 19; }},
        {"TrayTurned", [](GameState& s) { s.position.tray[1].rotation = 1; }},
        {"StreamMoved", [](GameState& s) { s.rng.Next(); }},
        {"RescueSpent", [](GameState& s) { s.freeReviveUsed = true; }},
        {"PointsPerBlock", [](GameState& s) { s.scoring.perBlock = 10; }},
        {"Tutorial", [](GameState& s) { s.tutorial = true; }},
        {"Moved", [](GameState& s) { s.moves = 1; }},
    };
    for (const Case& c : changed) {
        GameState s = fresh;
        c.change(s);
        EXPECT_FALSE(NewGameStream(s, Catalog())) << c.name;
    }
    Game played(Catalog(), fresh);
    std::vector<Placement> spots;
    // spots[0] is read next, so an empty list has to stop the test here.
    ASSERT_GT(played.FitCount(0, 1, &spots), 0);
    ASSERT_TRUE(played.Execute(Place{0, spots[0].row, spots[0].col}).applied);
    EXPECT_FALSE(NewGameStream(played.state(), Catalog())) << "a game under way";
    EXPECT_FALSE(
        NewGameStream(Game::NewGame(Catalog(), GameMode::CLASSIC, Rng(3), 0, true), Catalog()));
}

TEST(WholeGameTest, AGameIsFinishedOnlyWhenLostWithBothRescuesSpent) {
    // Nine taken cells in each of ten rows leave a free strip one cell wide: square3 has no place
    // there, single has ten.
    const Picture full = {"#########.", "#########.", "#########.", "#########.", "#########.",
                          "#########.", "#########.", "#########.", "#########.", "#########."};
    GameState lost = StateWith(GameMode::CLASSIC, full, {"square3", "square3", "square3"});
    GameState open = StateWith(GameMode::CLASSIC, full, {"single", "", ""});
    // Both rescues are spent in both states, so the tray alone decides the first two checks.
    for (GameState* s : {&lost, &open}) s->freeReviveUsed = s->secondChanceUsed = true;
    EXPECT_TRUE(GameFinished(Game(Catalog(), lost)));
    EXPECT_FALSE(GameFinished(Game(Catalog(), open))) << "a piece still fits";
    lost.secondChanceUsed = false;
    EXPECT_FALSE(GameFinished(Game(Catalog(), lost))) << "the second chance is still to come";
}

}  // namespace
}  // namespace rules::test
