// Placing pieces through the real touch path: previews, scores, line clears and praise.
#include "game/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include "common/presentation/SoundManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/services/Settings.h"

using lattix::testing::GameFixture;

namespace {

// Starts each test in a running game. HoldingTest derives from it and gets the same start.
class PlacementTest : public GameFixture {
protected:
    void SetUp() override {
        SkipTutorial();
        Launch();
        Start();
    }
};

// The script line names tray slot, row and column of the anchor. Piece 3 anchored at row 0, column
// 2 fills columns 2, 3 and 4, which scores one point a block and leaves column 5 free.
TEST_F(PlacementTest, PlainPlacementScoresItsBlocksAndRecordsAnUndoStep) {
    Deal({3, 0, 0});  // a horizontal line of three
    ASSERT_EQ(Run("place 0 0 2"), 0) << lastScriptMessage_;
    EXPECT_EQ(Game().CurrentScore(), 3);
    EXPECT_FALSE(Cell(0, 2).CanPlace());
    EXPECT_FALSE(Cell(0, 4).CanPlace());
    EXPECT_TRUE(Cell(0, 5).CanPlace());
    const DataMode& record = *Game().GetCurrentDataMode();
    ASSERT_EQ(record.dataPlacePieces.size(), 1u);
    EXPECT_FALSE(record.dataPlacePieces[0].DestroyLine);
    // The step lists the cells that were taken before the drop, and the board was empty.
    EXPECT_TRUE(record.dataPlacePieces[0].blocksShowIndex.empty());
    // The tray as it was before the drop, with the 3 still in slot 0; this is what an undo gives
    // back.
    EXPECT_EQ(record.dataPlacePieces[0].pieces, (std::array<int, 3>{3, 0, 0}));
    // A cell is stored as row times 10 plus column, so row 0 gives 2, 3 and 4.
    EXPECT_EQ(record.blocksModeIndex, (std::vector<int>{2, 3, 4}));
}

// A piece goes down whole or not at all: columns 8 and 9 are free, but they stay empty too. The
// script still returns 0, because a miss is a legal move and not a script error.
TEST_F(PlacementTest, DropWithABlockOffTheBoardIsAMiss) {
    Deal({3, 0, 0});
    // The anchor on column 8 puts the third block on column 10.
    ASSERT_EQ(Run("place 0 0 8"), 0) << lastScriptMessage_;
    EXPECT_EQ(Game().CurrentScore(), 0);
    EXPECT_EQ(Occupied(), 0);
    // The piece is back in its slot, so the miss costs the player nothing.
    EXPECT_EQ(Dump()["tray"][0], 3);
}

// Row 5 and column 4 each lack just their crossing, so 9 + 9 = 18 cells are taken and the single
// block at (5, 4) completes both lines. The crossing belongs to both but counts once: 10 + 10 - 1
// = 19 cells.
TEST_F(PlacementTest, HeldPiecePreviewsAndHighlightsBeforeTheDrop) {
    auto cells = RowExcept(5, {4});
    for (auto c : ColumnExcept(4, {5})) cells.insert(c);
    Occupy(cells);
    Deal({0, -1, -1});
    Piece* piece = Dealer().GetPiecesInGame()[0].get();
    // An empty slot holds null, and the piece is dereferenced below.
    ASSERT_NE(piece, nullptr);
    // Everything of "place" but the release.
    const platform::Vector3 target = Cell(5, 4).transform().position() - platform::Vector3{0, 3, 0};
    auto* camera = platform::Camera::main();
    const platform::Vector2 from = camera->WorldToScreenPoint(piece->transform().position()).xy();
    const platform::Vector2 to = camera->WorldToScreenPoint(target).xy();
    platform::Input::QueuePointerDown(from);
    Frames(1);
    // The press gets a frame of its own first, so the piece is held before the pointer moves.
    platform::Input::QueuePointerMove(to);
    Frames(12);
    // Checked while the pointer is still down: preview and highlight have to show before anything
    // is placed.
    EXPECT_TRUE(piece->CanPlacePiece());
    EXPECT_EQ(piece->blocksOnBoardHightLight.size(), 19u);
    EXPECT_TRUE(Cell(5, 0).HighLight());
    EXPECT_TRUE(Cell(0, 4).HighLight());
    // A cell on neither of the two lines, which guards against lighting up the whole board.
    EXPECT_FALSE(Cell(6, 5).HighLight());
    platform::Input::QueuePointerUp(to);
    Frames(30);
    // One point for the placed block and one for each cleared cell.
    EXPECT_EQ(Game().CurrentScore(), 1 + 19);
    EXPECT_EQ(Occupied(), 0);
    const DataPlacePiece& step = Game().GetCurrentDataMode()->dataPlacePieces.back();
    EXPECT_TRUE(step.DestroyLine);
    EXPECT_EQ(step.blocksShowIndex.size(), 18u);  // the occupied cells before the placement
    // The stored board is the one after the clear, while the step above holds the one before it.
    EXPECT_TRUE(Game().GetCurrentDataMode()->blocksModeIndex.empty());
}

// A board that one drop completes, and what must follow. The score is written as the blocks of the
// piece plus the cleared cells, so a wrong sum shows which part is off.
struct ClearCase {
    const char* name;
    std::set<std::pair<int, int>> board;
    int piece;
    int row, col;  // where the anchor block goes
    int cleared;
    int score;
    const char* praiseSound;

    // Lets GoogleTest print the name instead of the raw bytes of the struct.
    friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
};

// Merges into a set, so a cell named by a row and by a column is occupied once.
std::set<std::pair<int, int>> Union(std::initializer_list<std::set<std::pair<int, int>>> parts) {
    std::set<std::pair<int, int>> out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// Derives from GameFixture and not PlacementTest, because withSound_ is set before Launch and the
// SetUp of PlacementTest would already have launched.
class LineClearTest : public GameFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(LineClearTest, ClearsScoresAndPraisesByLineCount) {
    const ClearCase& c = GetParam();
    withSound_ = true;
    SkipTutorial();
    Launch();
    Start();
    Occupy(c.board);
    Deal({c.piece, -1, -1});
    // The two extra frames belong to the same script, so they have passed before the playing
    // sounds are read.
    ASSERT_EQ(Run("place 0 " + std::to_string(c.row) + " " + std::to_string(c.col) + "\nframes 2"), 0)
        << lastScriptMessage_;
    // Counts cells and not lines: a crossing of a full row and a full column is one destroyed
    // block.
    EXPECT_EQ(Play().TotalBlocksDestroy(), c.cleared);
    EXPECT_EQ(Game().CurrentScore(), c.score);
    // Several sounds can play at once after a clear, so the praise may be found anywhere among
    // them.
    bool praised = false;
    auto* sound = Quillon::Common::SoundManager::Instance();
    for (const auto& playing : sound->playingAudioSources()) {
        praised = praised || sound->soundInfos[playing.soundInfo].id == c.praiseSound;
    }
    EXPECT_TRUE(praised) << c.praiseSound;
}

// One line earns "good", two "great", and three or more "ex", with rows and columns counted
// together. Crossings are taken off once: two rows and two columns clear 20 + 20 - 4 = 36 cells,
// three and three clear 30 + 30 - 9 = 51. The anchor of the tall and square pieces sits in their
// highest row and lowest column: the four blocks of piece 9 anchored at (1, 0) fill rows 0 and 1
// of columns 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineClearTest,
    ::testing::Values(
        ClearCase{"OneRow", GameFixture::RowExcept(0, {0}), 0, 0, 0, 10, 1 + 10, "good"},
        ClearCase{"RowAndColumn", Union({GameFixture::RowExcept(5, {4}), GameFixture::ColumnExcept(4, {5})}), 0, 5,
                  4, 19, 1 + 19, "great"},
        ClearCase{"ThreeRows",
                  Union({GameFixture::RowExcept(0, {0}), GameFixture::RowExcept(1, {0}), GameFixture::RowExcept(2, {0})}),
                  4, 2, 0, 30, 3 + 30, "ex"},
        ClearCase{"TwoRowsTwoColumns",
                  Union({GameFixture::RowExcept(0, {0, 1}), GameFixture::RowExcept(1, {0, 1}),
                         GameFixture::ColumnExcept(0, {0, 1}), GameFixture::ColumnExcept(1, {0, 1})}),
                  9, 1, 0, 36, 4 + 36, "ex"},
        ClearCase{"FiveRows",
                  Union({GameFixture::RowExcept(0, {0}), GameFixture::RowExcept(1, {0}), GameFixture::RowExcept(2, {0}),
                         GameFixture::RowExcept(3, {0}), GameFixture::RowExcept(4, {0})}),
                  8, 4, 0, 50, 5 + 50, "ex"},
        ClearCase{"ThreeRowsThreeColumns",
                  Union({GameFixture::RowExcept(0, {0, 1, 2}), GameFixture::RowExcept(1, {0, 1, 2}),
                         GameFixture::RowExcept(2, {0, 1, 2}), GameFixture::ColumnExcept(0, {0, 1, 2}),
                         GameFixture::ColumnExcept(1, {0, 1, 2}), GameFixture::ColumnExcept(2, {0, 1, 2})}),
                  10, 2, 0, 51, 9 + 51, "ex"}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });


// Taking up and letting go: a drop needs a drag, and the held piece floats above a finger but
// sits under a mouse.
class HoldingTest : public PlacementTest {
protected:
    // Input is queued in screen points while pieces and cells live in world space, so positions
    // pass through here first.
    platform::Vector2 Screen(platform::Vector3 world) {
        return platform::Camera::main()->WorldToScreenPoint(world).xy();
    }
    // The piece in slot 0. It is dereferenced unchecked, so a test has to deal one there first.
    Piece& Held() { return *Dealer().GetPiecesInGame()[0].get(); }
};

// Both halves end over a free cell; what differs is the distance the pointer travelled between
// press and release.
TEST_F(HoldingTest, AClickWithoutADragPutsThePieceBackAndADragDropsIt) {
    Deal({0, -1, -1});  // a single block, which a finger's lift holds over the bottom row
    const platform::Vector2 at = Screen(Held().transform().position());
    platform::Input::QueuePointerDown(at);
    Frames(12);
    ASSERT_TRUE(Held().CanPlacePiece()) << "lifted over the board, it previews";
    platform::Input::QueuePointerUp(at);
    Frames(20);
    EXPECT_EQ(Occupied(), 0) << "a click does not place";
    EXPECT_EQ(Dump()["tray"][0], 0);

    // Read again after the frames above, as the piece has gone back from where it was held.
    const platform::Vector3 start = Held().transform().position();
    platform::Input::QueuePointerDown(Screen(start));
    Frames(2);
    // Twice the threshold, so the move counts as a drag without resting on the exact limit.
    const platform::Vector2 moved = Screen(start + platform::Vector3{0, 2 * PlayManager::kDragThreshold, 0});
    platform::Input::QueuePointerMove(moved);
    Frames(12);
    platform::Input::QueuePointerUp(moved);
    Frames(20);
    EXPECT_EQ(Occupied(), 1) << "a drag past the threshold drops it";
}

// The lift is the height in world units of the held piece above the pointer. The setting is a
// whole "key=value" text, passed on as it stands.
struct LiftCase {
    const char* name;
    platform::PointerType pointer;
    const char* setting;  // "" for the defaults
    float lift;
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class LiftTest : public GameFixture, public ::testing::WithParamInterface<LiftCase> {
protected:
    void TearDown() override {
        // Settings outlive a session: the defaults back for the next test.
        platform::Settings::Instance().ApplyOverride(std::string(PlayManager::kTouchLiftSetting) + "=3");
        platform::Settings::Instance().ApplyOverride(std::string(PlayManager::kMouseLiftSetting) + "=0");
    }
};

TEST_P(LiftTest, TheHeldPieceFloatsByItsPointersLift) {
    const LiftCase& c = GetParam();
    // An empty text applies nothing, and the case then runs on the defaults. The override comes
    // before Launch, so the game starts with it.
    if (*c.setting) platform::Settings::Instance().ApplyOverride(c.setting);
    SkipTutorial();
    Launch();
    Start();
    Deal({0, -1, -1});
    Piece& piece = *Dealer().GetPiecesInGame()[0].get();
    auto* camera = platform::Camera::main();
    // The world point under the pointer. The piece is measured against it and not against the cell
    // it would land on.
    const platform::Vector3 pointer = Cell(4, 4).transform().position();
    platform::Input::QueuePointerDown(camera->WorldToScreenPoint(piece.transform().position()).xy(), c.pointer);
    Frames(1);
    platform::Input::QueuePointerMove(camera->WorldToScreenPoint(pointer).xy(), c.pointer);
    Frames(2);
    // The pointer goes from world to screen and back, so positions are compared within a
    // tolerance. Sideways there is no lift: the x below has to match for both kinds of pointer.
    EXPECT_NEAR(piece.transform().position().y - pointer.y, c.lift, 0.02f);
    EXPECT_NEAR(piece.transform().position().x, pointer.x, 0.02f);
}

// The last two cases each move a lift away from its default, 0 to 1.5 and 3 to 0, so an ignored
// setting would fail them.
INSTANTIATE_TEST_SUITE_P(
    Pointers, LiftTest,
    ::testing::Values(LiftCase{"AFingerLiftsItThreeUnits", platform::PointerType::Touch, "", 3},
                      LiftCase{"AMouseHoldsItUnderTheCursor", platform::PointerType::Mouse, "", 0},
                      LiftCase{"ASettingGivesTheMouseALift", platform::PointerType::Mouse, "play.mouse_lift=1.5", 1.5f},
                      LiftCase{"ASettingTakesTheFingersLift", platform::PointerType::Touch, "play.touch_lift=0", 0}),
    [](const ::testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

}  // namespace
