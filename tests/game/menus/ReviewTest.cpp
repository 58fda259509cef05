// After a game and during one: the look back's lesson, found off the frame and shown while the
// player holds outside the card; the best-move hint; watching the game again; the daily result
// copied and kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/framework/PopupManager.h"
#include "game/board/BestMoveHint.h"
#include "game/board/GhostLine.h"
#include "game/board/PieceManager.h"
#include "game/menus/LessonView.h"
#include "game/modes/BoardReplay.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/GameOverPopup.h"
#include "game/modes/GameReview.h"
#include "game/modes/NoRoomPrompt.h"
#include "game/rules/Solver.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Input.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Clock.h"

using namespace platform;
using Quillon::Common::PopupManager;

namespace lattix::testing {
namespace {

// Drives a whole running session through script commands and queued input, then reads the scene's
// own objects to see what the player would see. The helpers build on each other: a game is
// started, its rescues are marked as spent, autoplay runs it out, and the tests begin from the
// game-over card.
class ReviewTest : public GameFixture {
  protected:
    // The clock is pinned before a test launches the session, to nine in the morning of 24
    // December 2026 with no zone offset: whole days times 86400 seconds, plus 9 * 3600 = 32400.
    // The daily test names this same date.
    ReviewTest() {
        Clock::SetFixedOffset(0);
        Clock::SetFixedNow(rules::DaysFromCivil({2026, 12, 24}) * 86400 + 9 * 3600);
    }
    // The clock overrides are static, so they are cleared here, or the next test in the process
    // would inherit the pinned day.
    ~ReviewTest() override {
        Clock::SetFixedNow(std::nullopt);
        Clock::SetFixedOffset(std::nullopt);
    }
    // A game played to its end by the script's autoplay, both rescues already spent.
    void PlayToTheEnd(const std::string& start = "start classic") {
        ASSERT_EQ(Run(start), 0) << lastScriptMessage_;
        // Done after the start command, so that the change lands on the game it began and not on
        // an earlier state.
        Change([](rules::GameState& s) { s.freeReviveUsed = s.secondChanceUsed = true; });
        EndTheGame();
    }
    // Played on until nothing fits; the boosters then offered are declined.
    void EndTheGame() {
        ASSERT_EQ(Run("autoplay 10000\nwait 0.5"), 0) << lastScriptMessage_;
        // The offer need not be up at this point, so it is declined only when it is; the wait that
        // follows gives the card time to come.
        if (Dealer().noRoomPrompt->IsOffering()) Dealer().noRoomPrompt->Decline();
        ASSERT_EQ(Run("wait 4"), 0) << lastScriptMessage_;
        ASSERT_TRUE(Popup().IsShowing()) << "the game-over popup";
    }
    // The worker's answer comes on the real clock; the frames it takes are counted, not slept.
    template <class Done>
    bool FramesUntil(Done done, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // After the limit it is asked once more, which lets the last frame's result count.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    GameReview& Review() { return *session_->scene().review; }
    GhostLine& Ghosts() { return *session_->scene().ghostLine; }
    // The popup is looked up by its id on each call and dereferenced at once, so a launched
    // session with the card registered is a precondition.
    GameOverPopup& Popup() {
        return *dynamic_cast<GameOverPopup*>(PopupManager::Instance()->GetPopupById("game_over"));
    }
    // One flag for each cell in snapshot order, true where a block stands. Comparing these lists
    // compares the shape of the board, not its colours.
    std::vector<bool> ShownCells() {
        std::vector<bool> shown;
        for (const auto& cell : Board().Snapshot()) shown.push_back(cell.block);
        return shown;
    }
    // Spreads a bit set into the same form as ShownCells, index 0 first, so that a rules position
    // and the drawn board can be compared directly.
    static std::vector<bool> CellsOf(rules::Bits cells) {
        std::vector<bool> out;
        for (int i = 0; i < rules::kCellCount; ++i) out.push_back(rules::Has(cells, i));
        return out;
    }
};

TEST_F(ReviewTest, HoldingOutsideTheCardShowsWhereTheGameCouldHaveBeenSaved) {
    SkipTutorial();
    Launch();
    PlayToTheEnd();
    ASSERT_TRUE(FramesUntil([&] { return Review().Lesson().has_value(); }))
        << "the lesson is sought off the frame";
    const rules::Lesson& lesson = *Review().Lesson();
    ASSERT_TRUE(lesson.found);
    EXPECT_TRUE(Popup().lookBackHint->activeSelf()) << "the card says there is something to see";
    EXPECT_FALSE(Review().LessonSentence().empty());

    // Taken before the press, because holding replaces what the board shows.
    const std::vector<bool> finalBoard = ShownCells();
    // Only the press is queued, so the finger stays down through all the checks below until the
    // release is queued.
    Input::QueuePointerDown({2, 2});  // the dimmed corner, clear of the card
    Frames(2);
    EXPECT_FLOAT_EQ(Popup().transform().localScale().x, 0);
    EXPECT_EQ(ShownCells(), CellsOf(lesson.before.position.cells)) << "the board as it stood then";
    EXPECT_TRUE(Ghosts().Showing());
    auto* view = World::Current()->FindObjectOfType<LessonView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Showing());
    EXPECT_TRUE(view->banner->activeSelf());
    EXPECT_EQ(view->sentence->text(), Review().LessonSentence());

    Input::QueuePointerUp({2, 2});
    Frames(2);
    EXPECT_FLOAT_EQ(Popup().transform().localScale().x, 1);
    EXPECT_FALSE(Ghosts().Showing());
    EXPECT_EQ(ShownCells(), finalBoard) << "and the final board again";
}

TEST_F(ReviewTest, TheHintShowsTheSolversPlacementAndMakesTheGameAssisted) {
    SkipTutorial();
    Launch();
    ASSERT_EQ(Run("start classic"), 0);
    // Ten frames give a hint the chance to appear, so that its absence means something.
    Frames(10);
    EXPECT_FALSE(Ghosts().Showing()) << "off by default";
    EXPECT_FALSE(Game().IsAssisted());

    BestMoveHint::SetEnabled(true);
    ASSERT_TRUE(FramesUntil([&] { return Ghosts().Showing(); }));
    EXPECT_TRUE(Game().IsAssisted());
    // The test solves the same position itself and expects the same first step, which holds only
    // while nothing has been placed since the hint was sought.
    const rules::SolverLine line = rules::Solver(Game().Catalog()).Solve(Rules());
    ASSERT_GT(line.count, 0);
    EXPECT_EQ(Ghosts().Cells(), line.steps[0].cells);

    PlaceAt(line.steps[0].slot, line.steps[0].row, line.steps[0].col);
    // The placement takes frames, in which the next answer may already have come.
    const rules::SolverLine next = rules::Solver(Game().Catalog()).Solve(Rules());
    ASSERT_GT(next.count, 0);
    ASSERT_TRUE(FramesUntil([&] { return Ghosts().Showing(); }));
    // Compared with a fresh solution made after the placement, so a late answer about the earlier
    // position would fail here.
    EXPECT_EQ(Ghosts().Cells(), next.steps[0].cells) << "the answer about the game as it is now";
    // The setting is static and is switched off before autoplay. The card must still say assisted,
    // so the mark stays with the game once it is made.
    BestMoveHint::SetEnabled(false);

    Change([](rules::GameState& s) { s.freeReviveUsed = s.secondChanceUsed = true; });
    EndTheGame();
    EXPECT_TRUE(Popup().assisted->activeSelf()) << "the card says the game was helped";
    EXPECT_FALSE(Popup().newBest->activeSelf()) << "a first game's score, but no best of its own";
}

TEST_F(ReviewTest, WatchAgainPlaysTheGameOnTheBoardAndATapSkipsIt) {
    SkipTutorial();
    Launch();
    PlayToTheEnd();
    const std::vector<bool> finalBoard = ShownCells();
    const std::string finalScore = Game().currentScoreText->text();
    ASSERT_NE(finalScore, "0");
    ASSERT_EQ(Run("click GameOverWatchAgain"), 0) << lastScriptMessage_;
    BoardReplay& replay = *Popup().replay;
    EXPECT_TRUE(replay.Playing());
    EXPECT_FLOAT_EQ(Popup().transform().localScale().x, 0) << "the card is out of the way";
    // Three and a half moves' worth of time ends midway between two moves, so small frame rounding
    // cannot tip the count from 3 to 2 or 4.
    Seconds(BoardReplay::kSecondsPerMove / BoardReplay::kSpeed * 3.5f);
    EXPECT_NE(replay.progress->text().find("Move 3 of"), std::string::npos)
        << replay.progress->text();
    const std::string shown = Game().currentScoreText->text();
    // The leading space makes the whole number match: a score of 40 must not pass against a label
    // that ends in 140.
    EXPECT_TRUE(replay.progress->text().ends_with(" " + shown))
        << "the score above the board follows";
    // The replay's score has to differ from the final one, or the restoring checked after the tap
    // would prove nothing.
    EXPECT_NE(shown, finalScore);
    ASSERT_EQ(Run("tap 100 100"), 0);
    EXPECT_FALSE(replay.Playing());
    EXPECT_FLOAT_EQ(Popup().transform().localScale().x, 1);
    EXPECT_EQ(ShownCells(), finalBoard);
    EXPECT_EQ(Game().currentScoreText->text(), finalScore);
}

TEST_F(ReviewTest, TheDaysResultIsCopiedAndItsGameKeptForReplays) {
    SkipTutorial();
    Launch();
    PlayToTheEnd("start daily");
    ASSERT_EQ(Run("click GameOverCopyResult"), 0) << lastScriptMessage_;
    const rules::CivilDate day{2026, 12, 24};
    EXPECT_EQ(Clipboard::Current().Text(), Game().Daily().ShareText(day));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(Clipboard::Current().Text().rfind("Lattix daily 2026-12-24: ", 0), 0u);

    const auto file = DailyChallenge::ReplayFile(temp_.path(), day);
    // The file may turn up some frames after the card does, so it is polled for.
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(file); })) << file;
    std::ifstream in(file);
    std::string why;
    const auto log = rules::ActionLog::Read(in, Game().Catalog(), why);
    ASSERT_TRUE(log) << why;
    ASSERT_EQ(log->games.size(), 1u);
    // The file read back must hold as many actions as the finished game in memory.
    EXPECT_EQ(log->games[0].actions.size(), Game().LastFinishedGame().log.actions.size());
}

}  // namespace
}  // namespace lattix::testing
