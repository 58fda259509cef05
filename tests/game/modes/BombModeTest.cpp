// The bomb mode on screen: the bombs' pictures follow the rules' bombs through placements, clears,
// the hammer, a blast, a rescue, a restart and a return to the game.
#include "common/framework/PopupManager.h"
#include "game/modes/FreeRevivePopup.h"
#include "game/modes/ModesFixture.h"

using lattix::testing::ModesFixture;
using json = nlohmann::ordered_json;

namespace {

// The tests bring the rules into a chosen state with Occupy and Change, or by real placements with
// Pass, let some time run, and then compare three views of the same bombs: the rules' list, the
// pictures on the board and the stored record. ExpectPicturesFollowTheRules makes that comparison
// in one place. Cells are numbered row by row on a board ten wide, so row 4, column 5 is cell 45.
// Time is advanced explicitly because pictures and popups follow the rules with a delay.
class BombModeTest : public ModesFixture {
  protected:
    void StartBomb() {
        SkipTutorial();
        Launch();
        Begin(GameMode::BOMB);
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }
    // Looks among the active pictures only, since one that is put away may remain in the list. The
    // result is null when no picture stands on the cell, so callers assert before using it.
    BombItem* BombOn(int cell) {
        for (auto& bomb : Bombs().bombItems) {
            if (bomb && bomb->gameObject().activeSelf() && bomb->blockBoard->blockIndex == cell)
                return bomb.get();
        }
        return nullptr;
    }
    std::vector<int> RulesBombCells() {
        std::vector<int> cells;
        for (const rules::Bomb& b : Rules().position.bombs) cells.push_back(b.cell);
        return cells;
    }
    // Only the bomb's own cell is occupied, so the fifth placement puts the bomb there... or on
    // one of the singles placed on the top row: either way the picture is where the rules put it.
    void ExpectPicturesFollowTheRules() {
        EXPECT_EQ(BombCells(), RulesBombCells());
        for (const rules::Bomb& b : Rules().position.bombs) {
            BombItem* bomb = BombOn(b.cell);
            // A failed assertion leaves this helper but not the test that called it.
            ASSERT_NE(bomb, nullptr) << b.cell;
            EXPECT_EQ(bomb->step, b.steps);
            EXPECT_EQ(bomb->stepText->text(), std::to_string(b.steps));
            // The link is checked from both sides: the picture knows its cell, and the cell knows
            // its picture.
            EXPECT_EQ(Board().CellAt(b.cell)->GetBombItem(), bomb);
        }
        EXPECT_EQ(RecordCells(), RulesBombCells()) << "the stored bombs are the rules' bombs";
    }
    json Popups() { return Dump()["popups"]; }
};

TEST_F(BombModeTest, EveryFifthPlacementShowsTheRulesBombAndItsCountDown) {
    StartBomb();
    Occupy({{4, 4}});
    Passes(4);
    EXPECT_TRUE(BombCells().empty());
    Pass();
    ASSERT_EQ(RulesBombCells().size(), 1u);
    ExpectPicturesFollowTheRules();
    EXPECT_EQ(BombCounter(), 0);
    // Fetched once, so the loop follows one and the same picture through its countdown instead of
    // looking up whichever stands there.
    BombItem* bomb = BombOn(RulesBombCells()[0]);
    // With three left after six placements the bomb began at nine, so eight placements bring it to
    // one, a single step short of going off. The helper covers any further bomb that appears on
    // the way.
    for (int placed = 1; placed <= 8; ++placed) {
        Pass();
        SCOPED_TRACE(placed);
        ExpectPicturesFollowTheRules();
        EXPECT_EQ(bomb->IsWarning(), placed >= 6) << "warns from three left";
        // The warning is a bold beating ring, and the count turns red: read on any block.
        platform::Transform* alarm = bomb->eff_warning->transform().GetChild(0);
        ASSERT_TRUE(alarm && alarm->gameObject().name() == "Alarm");
        EXPECT_EQ(alarm->gameObject().activeInHierarchy(), placed >= 6);
        EXPECT_EQ(bomb->stepText->color(), placed >= 6 ? bomb->stepWarningColor : bomb->stepColor);
    }
    // Were the two colours equal, the colour check in the loop would pass without any visible
    // change.
    EXPECT_NE(bomb->stepWarningColor, bomb->stepColor);
}

TEST_F(BombModeTest, ABlastTakesTheBlockShowsItsPointAndOpensOneRescueAfterSevenTenths) {
    StartBomb();
    Occupy({{4, 4}});
    // One step is left on cell 44, the occupied (4, 4), so the next placement sets the bomb off.
    // The short wait lets its picture appear.
    Change([](rules::GameState& s) { s.position.bombs = {{44, 1}}; });
    Seconds(0.1);
    ASSERT_NE(BombOn(44), nullptr);
    const int score = Game().CurrentScore();
    Pass();
    EXPECT_TRUE(Cell(4, 4).CanPlace());
    EXPECT_FALSE(Cell(4, 4).BlockShown()) << "the picture follows";
    // The rules settle the blast within the placement: one point for the single placed and one for
    // the cell blown away, so a score of 10 would become 12.
    EXPECT_EQ(Game().CurrentScore(), score + 1 + 1) << "the single and the blasted cell";
    EXPECT_EQ(Game().ShownScore(), Game().CurrentScore());
    EXPECT_TRUE(Rules().lostToBomb);
    // The loss is known at once but the popup is not yet open. Taking pieces must be blocked in
    // this gap, or play could go on in a lost game.
    EXPECT_FALSE(Play().CanClickPiece()) << "no piece is taken up before the end starts";
    EXPECT_EQ(Popups(), json::array());
    Seconds(0.7);
    EXPECT_EQ(Popups(), (json{"free_revive"}));
    auto& revive = *dynamic_cast<FreeRevivePopup*>(Quillon::Common::PopupManager::Instance()->GetPopupById("free_revive"));
    EXPECT_TRUE(revive.bombNotifyText->gameObject().activeSelf()) << "it says that the bomb went off";
    EXPECT_FALSE(revive.notifyText->gameObject().activeSelf());
    EXPECT_EQ(revive.bombNotifyText->text(), "A bomb went off — we cleared some space for you");
    // Together with the 0.7 s before, 1.7 s have passed since the blast.
    Seconds(1);
    EXPECT_TRUE(BombCells().empty()) << "back in the pool 1.5 s after the blast";
}

TEST_F(BombModeTest, ABlastOnABoardWhereNothingFitsEndsTheGameOnceOnly) {
    StartBomb();
    // Nothing fits but a single on (0, 0), and the tray holds squares: the placement that sets the
    // bomb off also leaves a stuck board, so the sweep and the bomb both reach the end.
    std::set<std::pair<int, int>> cells;
    // A checkerboard leaves no two free cells side by side. Filling (0, 2) as well matters after
    // the blast: it frees (0, 1), which then joins the free (1, 1) into a gap of two; with (0, 2)
    // free the gap would be three cells in a corner.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 2 == 1 || (r == 0 && c == 2)) cells.insert({r, c});
    Occupy(cells);
    // A stream whose next piece (the refill) is no single block.
    uint64_t seed = 1;
    while (rules::Rng(seed).Range(0, Game().Catalog().size()) == 0) ++seed;
    Change([seed](rules::GameState& s) {
        s.position.bombs = {{rules::CellIndex(0, 1), 1}};
        s.position.tray = {rules::Slot{0, 0}, rules::Slot{10, 0}, rules::Slot{10, 0}};
        s.rng = rules::Rng(seed);
    });
    Seconds(0.2);
    PlaceAt(0, 0, 0);
    ASSERT_TRUE(Rules().lostToBomb);
    // Confirms the set-up: without a stuck board only the bomb would end the game, and the test
    // would not show two causes meeting.
    ASSERT_TRUE(Game().Rules().Stuck()) << "the refill fits nowhere either";
    Seconds(1.5);
    EXPECT_EQ(Popups(), (json{"free_revive"}));
    Seconds(2);
    // If both causes had ended the game, a second rescue would follow the first. An empty list,
    // with the second chance unused and the loss cleared, shows that it was handled once.
    EXPECT_EQ(Popups(), json::array()) << "the free revive closes itself";
    EXPECT_FALSE(Rules().secondChanceUsed) << "no second rescue for the same loss";
    EXPECT_FALSE(Rules().lostToBomb);
}

enum class Defuse { LineClear, Hammer };
void PrintTo(Defuse defuse, std::ostream* os) {
    *os << (defuse == Defuse::LineClear ? "LineClear" : "Hammer");
}
// The same checks run for both ways of removing the block, as a clear and the hammer must leave
// the bomb in the same state.
class DefuseTest : public BombModeTest, public ::testing::WithParamInterface<Defuse> {};

TEST_P(DefuseTest, RemovingTheBlockUnderABombDefusesItAtOnce) {
    StartBomb();
    // Row 4 lacks only its first cell, so the single from the tray completes it and the clear
    // takes cell 45 along. The hammer instead strikes that one cell and leaves the row. Six steps
    // remain on the bomb, so the placement itself cannot set it off.
    Occupy(RowExcept(4, {0}));
    Change([](rules::GameState& s) {
        s.position.bombs = {{45, 6}};
        s.position.tray[0] = {0, 0};
    });
    Seconds(0.1);
    ASSERT_NE(BombOn(45), nullptr);
    if (GetParam() == Defuse::LineClear) {
        PlaceAt(0, 4, 0);
    } else {
        ASSERT_EQ(Run("click Booster_Hammer\nclick Cell_4_5\nwait 0.35"), 0) << lastScriptMessage_;
    }
    Seconds(0.1);
    EXPECT_TRUE(BombCells().empty());
    EXPECT_TRUE(Rules().position.bombs.empty());
    // The record must lose the bomb too, or it would return with the next load.
    EXPECT_TRUE(Record().bombDetails.empty());
    EXPECT_EQ(Cell(4, 5).GetBombItem(), nullptr);
    // Longer than the 0.7 s after which a blast opens its popup, so a delayed loss would show
    // here.
    Seconds(1.5);
    EXPECT_EQ(Popups(), json::array()) << "the game goes on";
    EXPECT_TRUE(Play().CanClickPiece());
}

INSTANTIATE_TEST_SUITE_P(Bombs, DefuseTest, ::testing::Values(Defuse::LineClear, Defuse::Hammer),
                         [](const ::testing::TestParamInfo<Defuse>& info) {
                             return std::string(info.param == Defuse::LineClear ? "LineClear" : "Hammer");
                         });

TEST_F(BombModeTest, AStoredBombComesBackWithItsCountAfterARestart) {
    StartBomb();
    Occupy({{4, 4}, {2, 2}});
    Change([](rules::GameState& s) { s.position.bombs = {{44, 2}}; });
    Restart();
    Begin(GameMode::BOMB);
    BombItem* bomb = BombOn(44);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->step, 2);
    // Two left is already within the warning range, but the warning is switched on by a placement,
    // not by loading. The next one brings the count to 1, on the picture and in the record.
    EXPECT_FALSE(bomb->IsWarning()) << "not before the next placement";
    Pass();
    EXPECT_TRUE(bomb->IsWarning());
    EXPECT_EQ(Record().bombDetails[0].stepBomb, 1);
}

TEST_F(BombModeTest, AGameStoredAsItsBombWentOffEndsAgainWithoutScoringTheBlastAgain) {
    StartBomb();
    Occupy({{4, 4}, {2, 2}});
    // As an earlier version stored it: the bomb at zero, its cell still listed.
    BombDetail blasted;
    blasted.bombIndex = 44;
    blasted.stepBomb = 0;
    Record().bombDetails = {blasted};
    Record().currentScore = 211;
    // The record is put into the game's data and that text into the preferences by hand, so the
    // restart loads exactly this state.
    Game().GetDataInGame().SaveDataMode(Record());
    platform::Preferences::Instance().SetString("data_in_game", Game().GetDataInGame().ToText());
    // Each load takes the blasted cell off the board but must leave the score alone. Counting the
    // blast's point again would give 212 after the first restart and could add up over three.
    for (int restart = 0; restart < 3; ++restart) {
        Restart();
        Begin(GameMode::BOMB);
        EXPECT_EQ(Game().CurrentScore(), 211) << "restart " << restart;
        EXPECT_TRUE(Cell(4, 4).CanPlace());
        EXPECT_FALSE(Cell(2, 2).CanPlace());
    }
    Seconds(0.8);
    EXPECT_EQ(Popups(), (json{"free_revive"}));
}

TEST_F(BombModeTest, ASecondChanceRemovesEveryBombAndItsPassIsTheFirstOfTheNewCount) {
    StartBomb();
    Occupy({{0, 0}, {0, 1}, {5, 5}});
    Change([](rules::GameState& s) {
        s.position.bombs = {{0, 4}, {55, 8}};
        // With the free revive spent, the state is one in which the second chance is next.
        s.freeReviveUsed = true;
    });
    Seconds(0.1);
    ASSERT_EQ(BombCells().size(), 2u);
    Play().DestroyBlockSecondChance();
    Seconds(0.1);
    EXPECT_TRUE(BombCells().empty());
    EXPECT_TRUE(Rules().position.bombs.empty());
    // The counter starts over, and the pass belonging to the second chance already counts as one
    // placement towards the next bomb.
    EXPECT_EQ(BombCounter(), 1);
    EXPECT_EQ(Record().stepBomb, 1);
    for (int cell : {0, 1, 55}) EXPECT_EQ(Board().CellAt(cell)->GetBombItem(), nullptr);
}

TEST_F(BombModeTest, LeavingTheGameKeepsTheBombsAndTheCountOfTheRun) {
    StartBomb();
    Occupy({{3, 3}});
    // The fifth placement brings a bomb and sets the counter to 0; two more make it 2. Leaving in
    // the middle of a count shows whether it is kept, which a counter of 0 could not.
    Passes(7);
    ASSERT_EQ(BombCells().size(), 1u);
    const std::vector<int> before = BombCells();
    const int counter = BombCounter();
    Game().GoHome();
    Frames(2);
    // The pictures leave the board while the record keeps the bombs, and Begin rebuilds the
    // pictures from what was kept.
    EXPECT_TRUE(BombCells().empty());
    EXPECT_EQ(RecordCells(), before);
    Begin(GameMode::BOMB);
    ExpectPicturesFollowTheRules();
    EXPECT_EQ(BombCounter(), counter) << "the count of this run goes on";
}

}  // namespace
