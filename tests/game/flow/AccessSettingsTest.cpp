// The access settings: stored as a save section of their own, read back tolerant of older and
// damaged saves, and applied to the scene (block look, motion, text size) across a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/framework/Popup.h"
#include "game/flow/AccessSettings.h"
#include "game/flow/AccessibilityManager.h"
#include "game/menus/IdleMotion.h"
#include "game/modes/EffectManager.h"
#include "game/support/GameFixture.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

namespace {

using lattix::testing::GameFixture;

// Goes through dumped text and back, so the values are read as they would be from a stored save.
TEST(AccessSettings, ReadsBackWhatItWritesAndKeepsDefaultsForWhatItCannotRead) {
    AccessSettings written;
    written.colourSafe = true;
    written.reducedMotion = true;
    written.textScale = 125;
    EXPECT_EQ(AccessSettings::FromJson(nlohmann::json::parse(written.ToJson().dump())), written);

    // A stored text and the settings it must give.
    struct Case {
        const char* text;
        AccessSettings read;
    };
    // A value of the wrong kind falls back to its default instead of being converted: 1 and "yes"
    // are not booleans, and 150.0 is refused though 150 is accepted. 130 is a whole number but not
    // one of the three sizes. The last case leaves out reduced_motion, which keeps its default
    // beside the two values that are read.
    for (const Case& c : {Case{"{}", {}}, Case{"[true]", {}}, Case{R"({"colour_safe":1,"reduced_motion":"yes"})", {}},
                          Case{R"({"text_scale":130})", {}}, Case{R"({"text_scale":150.0})", {}},
                          Case{R"({"text_scale":150,"colour_safe":true})", {true, false, 150}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AccessSettings::FromJson(nlohmann::json::parse(c.text)), c.read);
    }
}

// Starts from the default 100 and goes 125, 150 and back to 100.
TEST(AccessSettings, TheTextSizeGoesRoundTheThree) {
    AccessSettings s;
    for (int expected : {125, 150, 100}) {
        // NextTextScale returns the next size and leaves the settings alone, so the result has to
        // be stored for the round to go on.
        s.textScale = s.NextTextScale();
        EXPECT_EQ(s.textScale, expected);
    }
}

class AccessTest : public GameFixture {
protected:
    // Looked up through the current session on each call, so it can be used again after a Restart.
    AccessibilityManager& Access() { return *session_->scene().access; }
    // Null when the world holds no such object, so the tests assert on it before use.
    template <class T>
    T* First() {
        return session_->world().FindObjectOfType<T>();
    }
    // Walks down from each root of the world, so popups are found wherever they hang in the scene.
    std::vector<Quillon::Common::Popup*> Popups() {
        std::vector<Quillon::Common::Popup*> out;
        for (auto* root : session_->world().roots()) {
            for (auto* p : root->GetComponentsInChildren<Quillon::Common::Popup>(true)) out.push_back(p);
        }
        return out;
    }
};

// A launch without stored access settings must give the defaults. All three are then changed at
// once, so a field lost in saving or loading shows in the one comparison after the restart.
TEST_F(AccessTest, AnOlderSaveHasThemOffAndWhatIsSetComesBackAfterARestart) {
    SkipTutorial();
    Launch();
    EXPECT_EQ(Access().settings(), AccessSettings{});
    Access().SetColourSafe(true);
    Access().SetReducedMotion(true);
    Access().SetTextScale(150);
    Frames(2);
    Restart();
    const AccessSettings expected{true, true, 150};
    EXPECT_EQ(Access().settings(), expected);
    // Applied as well as read: popups fade, the home screen's blocks rest.
    IdleMotion* motion = First<IdleMotion>();
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->still);
    // An empty list would let the loop below pass without checking a popup.
    ASSERT_FALSE(Popups().empty());
    for (auto* p : Popups()) EXPECT_EQ(p->animType, Quillon::Common::AnimType::Fade);
}

// Turning the setting on overrides the popups' own animation, and turning it off must give that
// back, so the original has to be remembered somewhere while the mode is on.
TEST_F(AccessTest, ReducedMotionStillsTheHomeBlocksAndFadesPopupsUntilItIsTurnedOff) {
    SkipTutorial();
    Launch();
    const std::vector<Quillon::Common::Popup*> popups = Popups();
    ASSERT_FALSE(popups.empty());
    // Read before the mode is switched on; afterwards it would be Fade and the last check would
    // mean nothing.
    const auto own = popups.front()->animType;
    Access().SetReducedMotion(true);
    for (auto* p : popups) EXPECT_EQ(p->animType, Quillon::Common::AnimType::Fade);
    IdleMotion* motion = First<IdleMotion>();
    ASSERT_NE(motion, nullptr);
    // One frame under the new setting first, so the position noted next is the resting one.
    Frames(1);
    const platform::Vector2 rest = motion->transform().anchoredPosition();
    Seconds(0.7);
    // Exact equality: over 0.7 seconds even a slight drift would fail.
    EXPECT_EQ(motion->transform().anchoredPosition(), rest);
    Access().SetReducedMotion(false);
    EXPECT_EQ(popups.front()->animType, own);
}

// The setting is on before the row is cleared, so it has to reach effects that are made later and
// not just those already in the scene.
TEST_F(AccessTest, ReducedMotionShortensTheEffectsParticlesAndGivesTheirLivesBack) {
    SkipTutorial();
    Launch();
    Access().SetReducedMotion(true);
    Start();
    Occupy(RowExcept(0, {0}));
    Deal({0, -1, -1});
    PlaceAt(0, 0, 0);  // a cleared row: its effects are made now
    Seconds(0.1);
    std::vector<platform::ParticleSystem*> systems =
        EffectManager::Instance()->gameObject().GetComponentsInChildren<platform::ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    std::vector<float> shortened;
    // The halved lifetimes are copied while the mode is on. The full ones can be read once it is
    // off, which is why the comparison waits until then: a full lifetime of 1 second has to have
    // read 0.5.
    for (auto* ps : systems) shortened.push_back(ps->startLifetime.max);
    Access().SetReducedMotion(false);
    for (size_t i = 0; i < systems.size(); ++i) {
        EXPECT_FLOAT_EQ(shortened[i], systems[i]->startLifetime.max * 0.5f) << i;
    }
}

// Size 30 becomes 45 at 150 percent, and 25 gives 37.5, which rounds to 38. A larger label may no
// longer fit its box, so best fit is switched on with it.
TEST_F(AccessTest, LargerTextGrowsEveryLabelAndLetsItShrinkBackToItsOwnSizeToFit) {
    SkipTutorial();
    Launch();
    platform::UI::Text* text = First<platform::UI::Text>();
    ASSERT_NE(text, nullptr);
    // Size and fit are noted before scaling, as both are changed by it and both must come back.
    const int own = text->fontSize();
    const bool fit = text->resizeTextForBestFit();
    Access().SetTextScale(150);
    EXPECT_EQ(text->fontSize(), static_cast<int>(std::lround(own * 1.5)));
    EXPECT_TRUE(text->resizeTextForBestFit());
    // A label without best fit may shrink no further than its own size. One that already had it is
    // left out, since its minimum is not compared here.
    if (!fit) {
        EXPECT_EQ(text->resizeTextMinSize(), own);
    }
    Access().SetTextScale(100);
    EXPECT_EQ(text->fontSize(), own);
    EXPECT_EQ(text->resizeTextForBestFit(), fit);
}

// The look changes the pixels behind a sprite and not the sprite itself: the same pointer is held
// throughout and its image is read anew after each switch.
TEST_F(AccessTest, TheColourSafeLookRepaintsTheBlocksAndTurnsBackToTheSamePixels) {
    SkipTutorial();
    Launch();
    const platform::SpritePtr block = session_->scene().art.templateBlocks.at(2);
    // A copy, since the image is repainted below and the original pixels are needed for both
    // comparisons.
    const std::vector<uint8_t> normal = block->texture()->image().rgba;
    Access().SetColourSafe(true);
    const std::vector<uint8_t> safe = block->texture()->image().rgba;
    EXPECT_NE(safe, normal);
    Access().SetColourSafe(false);
    // Byte for byte the same, so switching back and forth may not wear the colours down.
    EXPECT_EQ(block->texture()->image().rgba, normal);
}

}  // namespace
