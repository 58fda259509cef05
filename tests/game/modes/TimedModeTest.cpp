// The timed mode: the bar's stored level, tokens and their fills, the full bar that drops the
// blocks, and the tutorial.
#include <algorithm>
#include <set>

#include "game/modes/CurveMove.h"
#include "game/flow/AccessibilityManager.h"
#include "game/modes/EffectManager.h"
#include "game/modes/ModesFixture.h"
#include "platform/engine/Animation.h"

using lattix::testing::ModesFixture;

namespace {

class TimedModeTest : public ModesFixture {
  protected:
    // The settings are seeded before Launch so that the stored level is there when the game is set
    // up. The first argument switches the tutorial, which is off here.
    void StartTimed(float fillTimer) {
        SeedSettings(false, fillTimer);
        Launch();
        Begin(GameMode::TIMED);
    }
    // Tokens that are not flying stay in effectsTime as inactive objects, so the list's size says
    // nothing about how many are in the air. The pointers are borrowed from EffectManager, which
    // keeps ownership.
    std::vector<EffectObj*> FlyingTokens() {
        std::vector<EffectObj*> out;
        for (auto& token : EffectManager::Instance()->effectsTime) {
            if (token && token->gameObject().activeSelf()) out.push_back(token.get());
        }
        return out;
    }
    std::set<int> Listed() {
        return {Record().blocksModeIndex.begin(), Record().blocksModeIndex.end()};
    }
    // This reads the stored text and not the running game, so it shows what a restart would find.
    // Text that cannot be read gives -1, which no expected level matches.
    float StoredFill() {
        auto parsed =
            GameSetting::FromText(platform::Preferences::Instance().GetString("game_settings"));
        return parsed ? parsed->fillTimer : -1;
    }
    // Runs `seconds` and answers the highest level the bar showed on the way.
    float HighestOver(double seconds) {
        float highest = Timed().Level();
        // At 60 frames a second the level is looked at after each single frame, so a peak that
        // lasts only one frame is still caught.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            highest = std::max(highest, Timed().Level());
        }
        return highest;
    }
};

// The bar runs down from the moment of set-up, so a level read a little later is a little lower.
TEST_F(TimedModeTest, AStoredLevelShowsWhenTheGameIsSetUpAndTheBarRunsDown) {
    StartTimed(0.6f);
    // The tolerance of 0.002 is what the bar loses in one second at 1/500 a second, which allows
    // for the frames spent on setting up.
    EXPECT_NEAR(Timed().Level(), 0.6f, 0.002f);
    EXPECT_TRUE(Timed().NextPiece());
    const float before = Timed().Level();
    Seconds(5);
    EXPECT_NEAR(before - Timed().Level(), 5.f / 500, 0.0002f) << "a full bar empties in 500 s";
    const float stored = StoredFill();
    EXPECT_NEAR(stored, Timed().Level(), 0.0001f) << "stored as it changes";

    Restart();
    Begin(GameMode::TIMED);
    EXPECT_NEAR(Timed().Level(), stored, 0.002f) << "resumed";
}

TEST_F(TimedModeTest, TheSettingsPauseTheBarWhileTheyAreOpen) {
    StartTimed(0.6f);
    ASSERT_EQ(Run("click HudSettingsButton\nwait 0.5"), 0) << lastScriptMessage_;
    ASSERT_EQ(Dump()["popups"], nlohmann::ordered_json({"settings"}));
    const float open = Timed().Level();
    Seconds(10);
    // Exact equality is right here: a paused bar is not touched at all, while ten seconds of
    // running would take 0.02 off it.
    EXPECT_EQ(Timed().Level(), open) << "paused";
    ASSERT_EQ(Run("back\nwait 0.5"), 0) << lastScriptMessage_;
    ASSERT_EQ(Dump()["popups"], nlohmann::ordered_json::array());
    const float closed = Timed().Level();
    Seconds(5);
    EXPECT_NEAR(closed - Timed().Level(), 5.f / 500, 0.0002f) << "running again";
}

TEST_F(TimedModeTest, AnEmptyBarStaysEmptyAndStoresNothing) {
    StartTimed(0);
    // The text is taken after set-up, so only a change made during the two seconds shows.
    // Comparing the whole text covers the other settings too.
    const std::string stored = platform::Preferences::Instance().GetString("game_settings");
    Seconds(2);
    EXPECT_EQ(Timed().Level(), 0);
    EXPECT_EQ(platform::Preferences::Instance().GetString("game_settings"), stored);
}

TEST_F(TimedModeTest, ClearingTwoLinesSendsTwoTokensWhoseOverlappingFillsRiseLessThanTwoTenths) {
    StartTimed(0.3f);
    // Row 0 and column 0 both lack just their shared corner, so the one single placed at 0 0
    // completes two lines at once.
    std::set<std::pair<int, int>> cells = RowExcept(0, {0});
    for (auto c : ColumnExcept(0, {0})) cells.insert(c);
    Occupy(cells);
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    ASSERT_TRUE(RunUntil([&] { return FlyingTokens().size() == 2; }, 5));
    const std::vector<EffectObj*> tokens = FlyingTokens();
    // Both tokens are in flight, so the difference in their elapsed times is the time between
    // their departures. The list is not in order of departure, hence the absolute value, and one
    // frame is allowed for rounding.
    const float gap =
        tokens[0]->GetCurveMove()->elapsedTime - tokens[1]->GetCurveMove()->elapsedTime;
    EXPECT_NEAR(std::abs(gap), TimeMode::kTokenInterval, 1.f / 60)
        << "the next token leaves 0.04 s later";
    const float before = Timed().Level();
    Seconds(1.5);
    EXPECT_TRUE(FlyingTokens().empty());
    const float rise = Timed().Level() - before;
    // One whole fill is worth 0.1 and two would give 0.2, so a rise between the bounds means the
    // second fill began before the first had ended. Running down takes at most 1.5 / 500 = 0.003
    // in this time and cannot explain the gap.
    EXPECT_GT(rise, 0.1f);
    EXPECT_LT(rise, 0.19f) << "the second arrival cut the first fill short";
}

TEST_F(TimedModeTest, ArrivalsATenthOfASecondApartFillTwoTenths) {
    StartTimed(0.3f);
    const float before = Timed().Level();
    Timed().UpdateProcessFill(Timed().fill, true);
    EXPECT_FALSE(Timed().doUpdate) << "no running down while it fills";
    // After 0.15 s the first fill is over, which doUpdate turning true confirms. The second
    // therefore starts from the raised level, and the two add up to 0.2 less a little running
    // down.
    Seconds(0.15);
    EXPECT_TRUE(Timed().doUpdate);
    Timed().UpdateProcessFill(Timed().fill, true);
    Seconds(0.15);
    EXPECT_NEAR(Timed().Level() - before, 0.2f, 0.002f);
}

TEST_F(TimedModeTest, AFullBarShakesTheBoardDropsEveryColumnAndEmptiesTheBarOnce) {
    StartTimed(0.5f);
    Occupy({{2, 3}, {5, 3}, {9, 3}, {7, 8}});
    // Only 0.01 is missing, so the fill of 0.1 below is sure to reach the top.
    Change([](rules::GameState& s) { s.bar.level = 0.99f; });
    Timed().UpdateProcessFill(0.1f, true);
    Seconds(0.12);
    EXPECT_EQ(Timed().Level(), 0);
    EXPECT_EQ(Game().GetGameSetting().fillTimer, 0);
    EXPECT_EQ(StoredFill(), 0);
    EXPECT_TRUE(Timed().iconTime->GetComponent<platform::Animation>()->IsPlaying("ShuffleIcon"));
    EXPECT_TRUE(Board().shake->isPlaying());
    Seconds(1);
    // The blocks of column 3 at rows 2, 5 and 9 fall to rows 0, 1 and 2 in the same order, so only
    // the rows above 2 are free. As cells, ten to a row, they are 3, 13 and 23; the block of
    // column 8 lands on cell 8.
    for (int row = 0; row < 10; ++row) EXPECT_EQ(Cell(row, 3).CanPlace(), row > 2) << "row " << row;
    EXPECT_FALSE(Cell(0, 8).CanPlace());
    EXPECT_TRUE(Cell(7, 8).CanPlace());
    EXPECT_EQ(Listed(), (std::set<int>{3, 13, 23, 8}));
    EXPECT_EQ(Game().CurrentScore(), 0) << "no row is full after the fall";
    Seconds(1);
    EXPECT_FALSE(Timed().iconTime->GetComponent<platform::Animation>()->IsPlaying("ShuffleIcon"));
    EXPECT_LT(Timed().Level(), 0.001f);
}

TEST_F(TimedModeTest, WithReducedMotionAFullBarDropsTheSameColumnsAtTheSameTimeWithoutAShake) {
    StartTimed(0.5f);
    session_->scene().access->SetReducedMotion(true);
    Occupy({{2, 3}, {5, 3}, {9, 3}, {7, 8}});
    Change([](rules::GameState& s) { s.bar.level = 0.99f; });
    Timed().UpdateProcessFill(0.1f, true);
    Seconds(0.12);
    EXPECT_FALSE(Board().shake->isPlaying());
    EXPECT_FALSE(Cell(0, 3).CanPlace()) << "the rules fall at once";
    Seconds(0.2);
    // Only 0.12 + 0.2 = 0.32 s have passed. CanPlace answers from the rules, which have already
    // moved the blocks, while BlockShown answers for the picture, which follows later.
    EXPECT_TRUE(Cell(9, 3).BlockShown()) << "the columns still wait 0.4 s before they drop";
    Seconds(0.8);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(Cell(row, 3).BlockShown(), row <= 2) << "row " << row;
}

TEST_F(TimedModeTest, ALineAtNinetyFivePercentClampsTheBarAtOneAndRunsTheFullBarSequence) {
    StartTimed(0.95f);
    // Row 0 is one block short; above it a row of blocks waits to fall onto the floor.
    std::set<std::pair<int, int>> cells = RowExcept(0, {0});
    // These nine blocks and the one at row 4, column 9 fill all ten columns between them, so after
    // the fall they make a full row 0. The block at row 5, column 5 lies above one of them and
    // ends on row 1.
    for (int col = 0; col < 9; ++col) cells.insert({3, col});
    cells.insert({4, 9});
    cells.insert({5, 5});
    Occupy(cells);
    Deal({0, 0, 0});
    ASSERT_EQ(Run("place 0 0 0"), 0) << lastScriptMessage_;
    // The line's fill would take 0.95 to 1.05, so an exact 1 shows the clamp at work.
    EXPECT_EQ(HighestOver(1.4), 1.0f) << "clamped by the bar";
    Seconds(0.8);
    EXPECT_LT(Timed().Level(), 0.01f);
    // Every column fell to the floor and made row 0 full, which the clean-up cleared.
    for (int col = 0; col < 10; ++col) EXPECT_TRUE(Cell(0, col).CanPlace()) << "column " << col;
    EXPECT_FALSE(Cell(1, 5).CanPlace()) << "the block from row 5 lies on the cleared row";
    EXPECT_EQ(Occupied(), 1);
    // One point for the placed single, ten for the row it completed and ten for the row made by
    // the fall.
    EXPECT_EQ(Game().CurrentScore(), 1 + 10 + 10);
}

TEST_F(TimedModeTest, DuringTheTutorialNoTokensFlyAndPiecesComeInThrees) {
    SeedSettings(true, 0);
    Launch();
    Begin(GameMode::TIMED);
    // The same call answers true in an ordinary timed game, so this is where the tutorial changes
    // the dealing.
    EXPECT_FALSE(Timed().NextPiece());
    ASSERT_EQ(Run("place 1 4 3\nwait 0.1"), 0) << lastScriptMessage_;
    EXPECT_TRUE(FlyingTokens().empty());
    Seconds(1.5);
    EXPECT_EQ(Timed().Level(), 0);
}

TEST_F(TimedModeTest, TheBarAndItsIconShowOnlyInATimedGame) {
    SkipTutorial();
    Launch();
    auto shown = [this] {
        return Timed().timeSlider->gameObject().activeInHierarchy() &&
               Timed().iconTime->activeSelf();
    };
    Begin(GameMode::CLASSIC);
    EXPECT_FALSE(shown());
    Game().GoHome();
    Begin(GameMode::TIMED);
    EXPECT_TRUE(shown());
    // The bar is raised before leaving, because a level of 0 would stay the same at home whether
    // or not it was still running down.
    Timed().UpdateProcessFill(0.5f, true);
    Seconds(0.2);
    Game().GoHome();
    Frames(2);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(Timed().doUpdate);
    const float left = Timed().Level();
    Seconds(2);
    EXPECT_EQ(Timed().Level(), left) << "no running down outside the game";

    Begin(GameMode::TIMED);
    // The flag goes into the rules' state first, so the rescue runs on a game whose free revive is
    // already used. The bar then has to be empty and stay stopped, though the game goes on.
    Change([](rules::GameState& s) { s.freeReviveUsed = true; });
    Play().DestroyBlockSecondChance();
    EXPECT_EQ(Timed().Level(), 0);
    Seconds(1);
    EXPECT_EQ(Timed().Level(), 0) << "frozen after a rescue";
    EXPECT_FALSE(Timed().doUpdate);
}

}  // namespace
