// What tells a new player how to play: a line for each tutorial step, over the board and clear
// of the timed mode's bar.
#include <gtest/gtest.h>

#include <string>

#include "common/services/LocalizationManager.h"
#include "game/scene/ui/TutorialHint.h"
#include "game/support/GameFixture.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/ElementLocator.h"

namespace lattix::testing {
namespace {

// Plays real tutorial games and reads the hint's text and height back from the scene. Both tests
// fetch the hint through Hint() after Start(), since each launch builds a new world and a
// reference from an earlier session is dead. SkipTutorial() is not called, so the started games
// open in the tutorial.
class GuideTest : public GameFixture {
  protected:
    static TutorialHint& Hint() {
        const auto where = platform::UI::LocateElement(*platform::World::Current(), "TutorialHint");
        if (!where) throw std::runtime_error("no tutorial line");
        return *where->object->GetComponent<TutorialHint>();
    }
};

TEST_F(GuideTest, EachTutorialStepSaysInOneLineWhatToDo) {
    Launch();
    Start();
    TutorialHint& hint = Hint();
    auto& localization = *Quillon::Common::LocalizationManager::Instance();
    localization.SwitchToLanguage(platform::SystemLanguage::German);
    // Entry i answers keys[i], so there must be one placement for each key. The numbers are slot,
    // row and column: "place 1 4 3" drags the piece in slot 1 to row 4, column 3.
    const char* const places[] = {"place 1 4 3", "place 1 5 4", "place 1 6 4"};
    for (size_t step = 0; step < hint.keys.size(); ++step) {
        Frames(1);
        EXPECT_TRUE(hint.text->gameObject().activeInHierarchy()) << "step " << step;
        EXPECT_EQ(hint.text->text(), localization.GetLocalizedText(hint.keys[step]));
        EXPECT_NE(hint.text->text(), hint.keys[step]) << "step " << step << " is translated";
        // The wait lets the placement settle and the next step begin before its line is read at
        // the top of the loop.
        ASSERT_EQ(Run(std::string(places[step]) + "\nwait 0.7"), 0) << lastScriptMessage_;
    }
    // Checked first, because a hidden line proves nothing about free play while the tutorial still
    // runs.
    ASSERT_FALSE(Game().TutorialMode());
    EXPECT_FALSE(hint.text->gameObject().activeInHierarchy()) << "free play has no line";
}

TEST_F(GuideTest, TheLineMakesRoomForTheTimeBarWhenTheTutorialStartsATimedGame) {
    enum class Place { OverBoard, OverBar, UnderBoard };
    struct Case {
        const char* name;
        GameMode mode;
        int width, height;
        Place place;
    };
    // A landscape window leaves no room over the bar: the score is there.
    for (const Case c : {Case{"classic", GameMode::CLASSIC, 270, 480, Place::OverBoard},
                         Case{"timed", GameMode::TIMED, 270, 480, Place::OverBar},
                         Case{"timed, landscape", GameMode::TIMED, 640, 400, Place::UnderBoard}}) {
        // Launch() would build the new session before releasing the old one, so the old one is
        // ended here first.
        session_.reset();
        Launch(8, c.width, c.height);
        Start(c.mode);
        Frames(1);
        TutorialHint& hint = Hint();
        ASSERT_TRUE(hint.text->gameObject().activeInHierarchy()) << c.name;
        const float expected = c.place == Place::OverBoard ? hint.baseY
                               : c.place == Place::OverBar ? hint.baseY + hint.raise
                                                           : hint.underBoardY;
        EXPECT_FLOAT_EQ(hint.place->left.y, expected) << c.name;
    }
}

}  // namespace
}  // namespace lattix::testing
