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
    const char* const places[] = {"place 1 4 3", "place 1 5 4", "place 1 6 4"};
    for (size_t step = 0; step < hint.keys.size(); ++step) {
        Frames(1);
        EXPECT_TRUE(hint.text->gameObject().activeInHierarchy()) << "step " << step;
        EXPECT_EQ(hint.text->text(), localization.GetLocalizedText(hint.keys[step]));
        EXPECT_NE(hint.text->text(), hint.keys[step]) << "step " << step << " is translated";
        ASSERT_EQ(Run(std::string(places[step]) + "\nwait 0.7"), 0) << lastScriptMessage_;
    }
    ASSERT_FALSE(Game().TutorialMode());
    EXPECT_FALSE(hint.text->gameObject().activeInHierarchy()) << "free play has no line";
}

TEST_F(GuideTest, TheLineStandsOverTheTimeBarWhenTheTutorialStartsATimedGame) {
    struct Case {
        const char* name;
        GameMode mode;
        bool raised;
    };
    for (const Case c :
         {Case{"classic", GameMode::CLASSIC, false}, Case{"timed", GameMode::TIMED, true}}) {
        Restart();
        Start(c.mode);
        Frames(1);
        TutorialHint& hint = Hint();
        ASSERT_TRUE(hint.text->gameObject().activeInHierarchy()) << c.name;
        EXPECT_FLOAT_EQ(hint.place->left.y, hint.baseY + (c.raised ? hint.raise : 0.f)) << c.name;
    }
}

}  // namespace
}  // namespace lattix::testing
