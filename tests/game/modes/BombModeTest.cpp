// The bomb mode: when bombs are placed, how they count down, go off and are defused, and how the
// bombs on the board and their stored records stay one list.
#include "game/modes/ModesFixture.h"

#include <nlohmann/json.hpp>

using lattix::testing::ModesFixture;
using json = nlohmann::ordered_json;

namespace {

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
    BombItem* BombOn(int cell) {
        for (auto& bomb : Bombs().bombItems) {
            if (bomb && bomb->gameObject().activeSelf() && bomb->blockBoard->blockIndex == cell)
                return bomb.get();
        }
        return nullptr;
    }
    json Popups() { return Dump()["popups"]; }
};

TEST_F(BombModeTest, ABombComesWithEveryFifthCountedPlacementOnAnOccupiedCellWithoutOne) {
    StartBomb();
    Occupy({{4, 4}, {6, 6}});
    Passes(4);
    EXPECT_TRUE(BombCells().empty());
    Pass();
    ASSERT_EQ(BombCells(), (std::vector<int>{44}))
        << "never the last candidate while there are two";
    EXPECT_EQ(Bombs().countStep, 0);
    ASSERT_EQ(Record().bombDetails.size(), 1u);
    EXPECT_EQ(Record().bombDetails[0].stepBomb, 9);
    EXPECT_EQ(BombOn(44)->step, 9);
    EXPECT_EQ(Cell(4, 4).GetBombItem(), BombOn(44));

    Passes(4);
    EXPECT_EQ(BombCells().size(), 1u);
    Pass();
    EXPECT_EQ(BombCells(), (std::vector<int>{44, 66}));
    EXPECT_EQ(RecordCells(), (std::vector<int>{44, 66}));
    EXPECT_EQ(BombOn(44)->step, 4);
    EXPECT_EQ(Record().bombDetails[0].stepBomb, 4);
}

TEST_F(BombModeTest, ABombNeverDefusedWarnsFromThreeLeftAndGoesOffAtTheNinthPlacement) {
    StartBomb();
    Occupy({{4, 4}});
    Passes(5);
    BombItem* bomb = BombOn(44);
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(bomb->IsWarning());
    for (int placed = 1; placed <= 8; ++placed) {
        Pass();
        SCOPED_TRACE(placed);
        EXPECT_EQ(bomb->step, 9 - placed);
        EXPECT_EQ(bomb->stepText->text(), std::to_string(9 - placed));
        EXPECT_EQ(Record().bombDetails[0].stepBomb, 9 - placed);
        EXPECT_EQ(bomb->IsWarning(), placed >= 6);
        EXPECT_EQ(BombCells().size(), 1u) << "no second bomb on the cell that carries one";
    }
    EXPECT_GE(Bombs().countStep, 5) << "the placing is tried again after every placement";
    EXPECT_FALSE(Cell(4, 4).CanPlace());
    const int score = Game().CurrentScore();
    Pass();
    EXPECT_TRUE(Cell(4, 4).CanPlace()) << "the blast takes the block";
    EXPECT_EQ(Game().CurrentScore(), score + 1);
    EXPECT_FALSE(bomb->bugStandObj->activeSelf());
    EXPECT_FALSE(Play().CanClickPiece()) << "no piece is taken up before the end starts";
    EXPECT_EQ(Popups(), json::array());
    Seconds(0.7);
    EXPECT_EQ(Popups(), (json{"free_revive"}));
    Seconds(1);
    EXPECT_TRUE(BombCells().empty()) << "back in the pool 1.5 s after the blast";
    EXPECT_TRUE(Record().bombDetails.empty());
}

enum class Defuse { LineClear, Hammer };
void PrintTo(Defuse defuse, std::ostream* os) {
    *os << (defuse == Defuse::LineClear ? "LineClear" : "Hammer");
}
class DefuseTest : public BombModeTest, public ::testing::WithParamInterface<Defuse> {};

TEST_P(DefuseTest, RemovingTheBlockUnderABombDefusesItAtOnce) {
    StartBomb();
    Occupy(RowExcept(4, {}));
    Passes(5);
    ASSERT_EQ(BombCells().size(), 1u);
    const int column = BombCells()[0] % 10;
    if (GetParam() == Defuse::LineClear) {
        std::vector<platform::Ref<BlockBoard>> row;
        for (int col = 0; col < 10; ++col) row.emplace_back(&Cell(4, col));
        Play().DestroyBlock(row, false, true);
        Seconds(0.05);
    } else {
        ASSERT_EQ(
            Run("click Booster_Hammer\nclick Cell_4_" + std::to_string(column) + "\nwait 0.35"), 0)
            << lastScriptMessage_;
    }
    EXPECT_TRUE(BombCells().empty());
    EXPECT_TRUE(Record().bombDetails.empty());
    EXPECT_EQ(Cell(4, column).GetBombItem(), nullptr);
    Seconds(1.5);
    EXPECT_EQ(Popups(), json::array()) << "the game goes on";
    EXPECT_TRUE(Play().CanClickPiece());
}

INSTANTIATE_TEST_SUITE_P(Bombs, DefuseTest, ::testing::Values(Defuse::LineClear, Defuse::Hammer),
                         [](const ::testing::TestParamInfo<Defuse>& info) {
                             return std::string(info.param == Defuse::LineClear ? "LineClear"
                                                                                : "Hammer");
                         });

TEST_F(BombModeTest, RemovingOneOfTwoBombsDropsExactlyItsRecord) {
    StartBomb();
    Occupy({{1, 1}, {8, 8}});
    Passes(10);
    ASSERT_EQ(BombCells(), (std::vector<int>{11, 88}));
    Play().DestroyOneBlock(&Cell(1, 1));
    EXPECT_EQ(BombCells(), (std::vector<int>{88}));
    ASSERT_EQ(RecordCells(), (std::vector<int>{88}));
    EXPECT_EQ(Record().bombDetails[0].stepBomb, 9);
    Pass();
    EXPECT_EQ(BombOn(88)->step, 8);
    EXPECT_EQ(Record().bombDetails[0].stepBomb, 8) << "the lists stay parallel";
}

struct RestoreCase {
    int left;
    bool goesOff;

    friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.left << " left"; }
};
class RestoreTest : public BombModeTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, AStoredBombComesBackWithItsCount) {
    StartBomb();
    Occupy({{4, 4}, {2, 2}});
    BombDetail stored;
    stored.bombIndex = 44;
    stored.stepBomb = GetParam().left;
    Record().bombDetails = {stored};
    Game().SaveDataMode();
    Restart();
    Begin(GameMode::BOMB);
    if (GetParam().goesOff) {
        EXPECT_TRUE(Cell(4, 4).CanPlace()) << "gone off at set-up";
        EXPECT_FALSE(Cell(2, 2).CanPlace());
        Seconds(0.7);
        EXPECT_EQ(Popups(), (json{"free_revive"}));
        return;
    }
    BombItem* bomb = BombOn(44);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->step, GetParam().left);
    EXPECT_EQ(bomb->stepText->text(), std::to_string(GetParam().left));
    EXPECT_FALSE(bomb->IsWarning()) << "not before the next placement";
    Pass();
    EXPECT_TRUE(bomb->IsWarning());
    EXPECT_EQ(Record().bombDetails[0].stepBomb, GetParam().left - 1);
}

INSTANTIATE_TEST_SUITE_P(Bombs, RestoreTest,
                         ::testing::Values(RestoreCase{0, true}, RestoreCase{2, false}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                             return std::string(info.param.goesOff ? "NoneLeft" : "TwoLeft");
                         });

TEST_F(BombModeTest, ASecondChanceRemovesEveryBombAndItsPassIsTheFirstOfTheNewCount) {
    StartBomb();
    Occupy({{0, 0}, {0, 1}, {9, 9}});
    Passes(10);
    ASSERT_EQ(BombCells().size(), 2u);
    Play().DestroyBlockSecondChance();
    Seconds(0.1);
    EXPECT_TRUE(BombCells().empty());
    EXPECT_TRUE(Record().bombDetails.empty());
    EXPECT_EQ(Bombs().countStep, 1);
    EXPECT_EQ(Record().stepBomb, 1);
    for (int cell : {0, 1, 99})
        EXPECT_EQ(Board().GetAllBlocks()[static_cast<size_t>(cell)]->GetBombItem(), nullptr);
}

TEST_F(BombModeTest, OnAnEmptyBoardNoBombIsPlacedUntilACellIsOccupied) {
    StartBomb();
    Passes(6);
    EXPECT_TRUE(BombCells().empty());
    EXPECT_EQ(Bombs().countStep, 6);
    Occupy({{7, 7}});
    Pass();
    EXPECT_EQ(BombCells(), (std::vector<int>{77}));
}

TEST_F(BombModeTest, LeavingTheGameKeepsTheStoredBombsForTheNextSetUp) {
    StartBomb();
    Occupy({{3, 3}, {5, 5}});
    Passes(7);
    ASSERT_EQ(BombCells(), (std::vector<int>{33}));
    Game().GoHome();
    Frames(2);
    EXPECT_TRUE(BombCells().empty());
    EXPECT_EQ(RecordCells(), (std::vector<int>{33}));
    Begin(GameMode::BOMB);
    EXPECT_EQ(BombCells(), (std::vector<int>{33}));
    EXPECT_EQ(BombOn(33)->step, 7);
    Passes(3);
    EXPECT_EQ(BombCells(), (std::vector<int>{33, 55})) << "the count of this run went on";
}

}  // namespace
