// The board, the tray and the stored game as views of the rules: a drop lands whole on one anchor
// cell, a held piece's preview never becomes blocks, decoration draws change no deal, and what a
// restart brings back (colours, turns, the game's log) is what the rules held.
#include "game/modes/GameLogs.h"
#include "game/modes/TimeMode.h"
#include "game/rules/ActionReplay.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"

using lattix::testing::GameFixture;
using namespace platform;

namespace {

class RulesViewTest : public GameFixture {
  protected:
    void StartWithoutTutorial(GameMode mode = GameMode::CLASSIC, uint64_t seed = 16) {
        SkipTutorial();
        Launch(seed);
        ASSERT_EQ(Run(std::string("start ") + GameModeName(mode) + "\nwait 0.3"), 0) << lastScriptMessage_;
    }
    Vector2 Screen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
    std::set<int> Taken() {
        std::set<int> cells;
        rules::ForEachCell(Rules().position.cells, [&](int c) { cells.insert(c); });
        return cells;
    }
};

TEST_F(RulesViewTest, ADropOnAHalfCellBoundaryLandsTheWholePieceOnOneAnchorCell) {
    StartWithoutTutorial();
    Deal({3, -1, -1});  // a line of three
    Piece* piece = Dealer().GetPiecesInGame()[0].get();
    ASSERT_NE(piece, nullptr);
    // The anchor block exactly between columns 3 and 4 of row 5: each block on its own would round
    // to a column of its own, a column apart or two.
    const Vector3 between = (Cell(5, 3).transform().position() + Cell(5, 4).transform().position()) * 0.5f;
    const Vector3 finger = between + piece->nearestBlockOffset - Vector3{0, 3, 0};
    Input::QueuePointerDown(Screen(piece->transform().position()));
    Frames(1);
    Input::QueuePointerMove(Screen(finger));
    Frames(12);
    Input::QueuePointerUp(Screen(finger));
    Frames(10);
    const std::set<int> taken = Taken();
    ASSERT_EQ(taken.size(), 3u);
    const int first = *taken.begin();
    EXPECT_EQ(taken, (std::set<int>{first, first + 1, first + 2})) << "three cells side by side";
    EXPECT_EQ(rules::RowOf(first), 5);
    EXPECT_EQ(Game().CurrentScore(), 3);
}

TEST_F(RulesViewTest, APieceHeldThroughTheTimedFallStaysAPiece) {
    SeedPreference("game_settings", R"({"tutorialClassic":false,"fillTimer":0.5})");
    Launch(16);
    ASSERT_EQ(Run("start timed\nwait 0.3"), 0) << lastScriptMessage_;
    Occupy({{4, 1}, {6, 2}, {9, 3}});
    Deal({3, 0, 0});
    // Held over the top of the board, previewing three cells, while the bar runs full.
    ASSERT_EQ(Run("hold 0 8 5"), 0) << lastScriptMessage_;
    ASSERT_TRUE(Dealer().GetPiecesInGame()[0]->CanPlacePiece());
    TimeMode* timed = World::Current()->FindObjectOfType<TimeMode>();
    timed->UpdateProcessFill(0.6f, true);
    Seconds(2);  // the bar fills, the blocks fall column by column, nothing is full
    EXPECT_EQ(Taken(), (std::set<int>{1, 2, 3})) << "the blocks fell, the preview did not";
    ASSERT_EQ(Run("up"), 0) << lastScriptMessage_;
    Seconds(0.5);
    EXPECT_EQ(Taken().size(), 6u);
    EXPECT_EQ(Game().GetCurrentDataMode()->blocksModeIndex.size(), 6u) << "stored";
    Restart(16);
    ASSERT_EQ(Run("start timed\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(Taken().size(), 6u) << "resumed";
    EXPECT_EQ(Occupied(), 6);
}

TEST_F(RulesViewTest, AnExtraDecorationDrawChangesNoDeal) {
    auto playThree = [this](bool extraDraws, std::vector<int>& trays) {
        StartWithoutTutorial(GameMode::CLASSIC, 21);
        for (int move = 0; move < 3; ++move) {
            if (extraDraws) {
                for (int i = 0; i < 1000; ++i) Random::NextUInt64();
            }
            ASSERT_EQ(Run("autoplay 1"), 0) << lastScriptMessage_;
        }
        for (const rules::Slot& s : Rules().position.tray) trays.push_back(s.piece);
        trays.push_back(Rules().score);
        session_.reset();
        std::filesystem::remove_all(temp_.path() / "prefs.sqlite");
    };
    std::vector<int> plain, decorated;
    ASSERT_NO_FATAL_FAILURE(playThree(false, plain));
    ASSERT_NO_FATAL_FAILURE(playThree(true, decorated));
    EXPECT_EQ(plain, decorated);
}

TEST_F(RulesViewTest, AResumedGameKeepsItsColoursTurnsAndLog) {
    StartWithoutTutorial();
    Deal({11, 7, 1});  // a corner, a line of five, a domino
    PlaceAt(0, 5, 5);
    ASSERT_EQ(Run("click Booster_Rotate\nclick " + Dealer().GetPiecesInGame()[1]->gameObject().name() + "\nwait 0.3"), 0)
        << lastScriptMessage_;
    ASSERT_EQ(Rules().position.tray[1].rotation, 1);
    const rules::GameState before = Rules();
    const size_t actions = Game().GameLog().actions.size();
    ASSERT_GE(actions, 2u);

    Restart(99);  // another session seed: the game goes on with its own stream
    ASSERT_EQ(Run("start classic\nwait 0.3"), 0) << lastScriptMessage_;
    EXPECT_EQ(Rules().position.colour, before.position.colour);
    EXPECT_EQ(Rules().position.tray, before.position.tray);
    EXPECT_EQ(Rules().rng, before.rng);
    EXPECT_EQ(Cell(5, 5).block->sprite(), session_->scene().art.templateBlocks[11]) << "shown in its colour";
    EXPECT_FLOAT_EQ(Dealer().GetPiecesInGame()[1]->transform().rotationZ(), -90.f);
    ASSERT_EQ(Game().GameLog().actions.size(), actions);
    const rules::ReplayResult replay =
        rules::ReplayGame(Game().GameLog(), Game().Catalog(), Time::fixedDeltaTime());
    EXPECT_TRUE(replay.ok) << replay.message;
    EXPECT_EQ(replay.last.position, Rules().position);
}

}  // namespace
