/*
 * Runs one-value tweens on UI elements in a simulated world and checks the value, the callbacks
 * and the lifetime of the animation component after exact numbers of frames. Each case gets a
 * fresh world with one canvas, makes elements under it, starts an animation through a factory call
 * or a hand-added component, then advances the clock with the driver. Values move only when the
 * driver runs frames, so a check made straight after Play sees just what Play itself did. With
 * 0.125 s per frame, a duration of 1 takes eight frames and 0.25 takes two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/presentation/UIAnimation.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/LogCapture.h"

using namespace Quillon::Common;
using platform::GameObject;
using platform::LogLevel;
using Style = UIAnimation::Style;
using Type = UIAnimation::Type;

namespace {

// Tolerance for interpolated values. Results that are written verbatim, such as an untouched axis,
// are compared exactly instead.
constexpr float kEps = 1e-4f;

// Members are built in the order they stand: the log capture is in place before the world exists,
// and both driver and canvas need the finished world.
class UIAnimationTest : public ::testing::Test {
  protected:
    GameObject* AddElement(const std::string& name) {
        return world.CreateUIObject(name, &canvas->transform());
    }
    // Reads the live component list, so a result of 0 after a run shows that the animation removed
    // itself.
    int AnimationCount(const GameObject& go) const {
        return static_cast<int>(go.GetComponents<UIAnimation>().size());
    }

    platform::testing::LogCapture log;
    platform::World world;
    platform::HeadlessDriver driver{world, 0.125};  // exact in binary: times add up without error
    // Built by an initializer that uses `world`, so it has to stay below it. AddElement parents
    // its elements to this canvas.
    GameObject* canvas = [this] {
        GameObject* go = world.CreateUIObject("Canvas");
        go->AddComponent<platform::UI::Canvas>();
        return go;
    }();
};

TEST_F(UIAnimationTest, StylesEaseTheWayAtHalfTime) {
    struct Case {
        Style style;
        // For cubic easing at t = 0.5, EaseIn gives 0.5 * 0.5 * 0.5 = 0.125 and EaseOut gives 1 -
        // 0.125 = 0.875.
        float expected;  // fraction of the way after half the duration
    };
    const Case cases[] = {
        {Style::Linear, 0.5f},
        {Style::EaseIn, 0.125f},
        {Style::EaseOut, 0.875f},
        {Style::Custom, 1.25f},  // a curve above 1 overshoots: values are not clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        GameObject* go = AddElement("Element");
        UIAnimation* anim = UIAnimation::PositionX(go->transform(), 0, 100, 1);
        anim->style = c.style;
        // Set in every pass, though only Custom is expected to use it. The curve runs from 0 to
        // 2.5, so it reads 1.25 at half time and ends at 2.5, which puts x at 250 instead of the
        // target 100.
        anim->animationCurve = platform::AnimationCurve::Linear(0, 0, 1, 2.5f);
        anim->Play();
        // Four frames of 0.125 s make 0.5 s, half of the duration.
        driver.RunFrames(4);
        EXPECT_NEAR(go->transform().anchoredPosition().x, 100 * c.expected, kEps);
        driver.RunFrames(4);
        EXPECT_NEAR(go->transform().anchoredPosition().x, c.style == Style::Custom ? 250 : 100,
                    kEps);
    }
}

TEST_F(UIAnimationTest, ZeroDurationJumpsToTheEndOnTheFirstFrame) {
    GameObject* go = AddElement("Element");
    go->transform().SetSizeDelta({10, 20});
    bool finished = false;
    UIAnimation* anim = UIAnimation::Width(go->transform(), 50, 0);
    // The callback receives the object, not the component. It writes to a local, so the run has to
    // end before the test returns.
    anim->OnAnimationFinished = [&](GameObject& target) { finished = &target == go; };
    anim->Play();
    // Play alone does not touch the width when startOnFirstFrame is left unset; the jump waits for
    // the next frame.
    EXPECT_EQ(go->transform().sizeDelta().x, 10);
    driver.Frame();
    // Only x is driven: the height of 20 comes through unchanged.
    EXPECT_EQ(go->transform().sizeDelta(), (platform::Vector2{50, 20}));
    EXPECT_TRUE(finished);
    EXPECT_EQ(AnimationCount(*go), 0);
}

TEST_F(UIAnimationTest, LoopsRestartOrTurnAroundForEver) {
    // Quarter-second frames give four samples per one-second leg, so both turning points, 10 and
    // 0, fall exactly on a frame.
    driver.SetFrameSeconds(0.25);
    GameObject* go = AddElement("Element");
    auto* reverse = go->AddComponent<UIAnimation>();
    reverse->type = Type::PositionY;
    reverse->loopType = UIAnimation::LoopType::Reverse;
    reverse->fromValue = 0;
    reverse->toValue = 10;
    reverse->duration = 1;
    reverse->destroyOnFinish = true;  // looping runs never end, so this never applies
    int finishes = 0;
    reverse->OnAnimationFinished = [&](GameObject&) { ++finishes; };
    reverse->Play();
    // Frame by frame over three legs: up, down, up again.
    const std::vector<float> expected = {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10};
    for (float value : expected) {
        driver.Frame();
        EXPECT_NEAR(go->transform().anchoredPosition().y, value, kEps);
    }
    EXPECT_TRUE(reverse->IsPlaying());
    // Turning around does not count as finishing, even after three full legs.
    EXPECT_EQ(finishes, 0);

    GameObject* other = AddElement("Other");
    auto* repeat = other->AddComponent<UIAnimation>();
    repeat->type = Type::PositionY;
    repeat->loopType = UIAnimation::LoopType::Repeat;
    // fromValue and duration keep their defaults here. Five frames make 1.25 s: one whole run of 1
    // s and a quarter of the next, hence 10 * 0.25 = 2.5.
    repeat->toValue = 10;
    repeat->Play();
    driver.RunFrames(5);
    EXPECT_NEAR(other->transform().anchoredPosition().y, 2.5f, kEps);  // a new run from 0
}

TEST_F(UIAnimationTest, ScaleToGrowsFromTheCurrentScaleAndThenRemovesItself) {
    GameObject* button = AddElement("Button");
    button->transform().SetLocalScale({0.9f, 0.8f, 1});
    // The overload without a start value takes the current scale: 0.9 to 1.12 is a way of 0.22.
    // After one frame 0.125 / 0.2 = 0.625 of it is done, which gives 1.0375.
    UIAnimation::ScaleX(button->transform(), 1.12f, 0.2f)->Play();
    driver.Frame();  // 0.125 s of 0.2 s
    EXPECT_NEAR(button->transform().localScale().x, 0.9f + 0.22f * 0.625f, kEps);
    EXPECT_EQ(AnimationCount(*button), 1);
    // The clock now stands at 0.25 s, past the 0.2 s duration. The value still lands on the
    // target, and the component goes in the same frame.
    driver.Frame();
    EXPECT_NEAR(button->transform().localScale().x, 1.12f, kEps);
    EXPECT_FLOAT_EQ(button->transform().localScale().y, 0.8f);
    EXPECT_EQ(AnimationCount(*button), 0);
}

TEST_F(UIAnimationTest, AlphaAddsANonBlockingGroupOnlyWhenMissingAndTakesItAway) {
    GameObject* bare = AddElement("Bare");
    // Given only a target and a duration, the fade starts from the opaque group: 1 to 0 over two
    // frames, so 0.5 after the first.
    UIAnimation* fade = UIAnimation::Alpha(*bare, 0, 0.25f);
    fade->Play();
    // Looked up before any frame has run, because the group has to be there as soon as Play
    // returns.
    auto* added = bare->GetComponent<platform::UI::CanvasGroup>();
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->blocksRaycasts());
    EXPECT_TRUE(fade->canvasGroupAdded());
    driver.Frame();
    EXPECT_NEAR(added->alpha(), 0.5f, kEps);
    driver.Frame();
    // The added group goes together with the finished animation, so `added` must not be read from
    // here on.
    EXPECT_EQ(bare->GetComponent<platform::UI::CanvasGroup>(), nullptr);

    GameObject* owned = AddElement("Owned");
    auto* own = owned->AddComponent<platform::UI::CanvasGroup>();
    // This overload names the start as well: from 1 to 0 in 0.25 s. The element already has a
    // group, so that one is used and has to survive with its raycast setting as it was.
    UIAnimation::Alpha(*owned, 1, 0, 0.25f)->Play();
    driver.RunFrames(2);
    EXPECT_EQ(owned->GetComponent<platform::UI::CanvasGroup>(), own);
    EXPECT_EQ(own->alpha(), 0);
    EXPECT_TRUE(own->blocksRaycasts());
}

TEST_F(UIAnimationTest, PositionOnAnObjectWithoutRectangleLogsAndChangesNothing) {
    // CreateGameObject makes a plain object, whereas CreateUIObject gives one with a UI rectangle.
    GameObject* sprite = world.CreateGameObject("Sprite");
    sprite->transform().SetLocalPosition({3, 4, 0});
    UIAnimation* move = UIAnimation::PositionX(sprite->transform(), 0, 10, 0.25f);
    // With this flag a successful Play would write the start value 0 at once, so an x that is
    // still 3 shows that the refusal comes before any write.
    move->startOnFirstFrame = true;
    move->Play();
    driver.RunFrames(4);
    // One line after four frames: the failed animation does not try again on later frames.
    EXPECT_EQ(log.Count(LogLevel::Error,
                        {"[UIAnimation] Cannot play ", "PositionX", "Sprite", "UI rectangle"}),
              1);
    EXPECT_EQ(sprite->transform().localPosition(), (platform::Vector3{3, 4, 0}));
    EXPECT_FALSE(move->IsPlaying());

    UIAnimation::ScaleX(sprite->transform(), 2, 0.25f)->Play();  // scale needs no rectangle
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 2);

    GameObject* empty = AddElement("Empty");
    // The element has a rectangle but no graphic to tint, so the message names that other
    // requirement.
    UIAnimation::CreateColorAnimation(*empty, true, {}, platform::Color::clear(), 1)->Play();
    EXPECT_EQ(
        log.Count(LogLevel::Error, {"[UIAnimation] Cannot play ", "Color", "Empty", "graphic"}), 1);
}

TEST_F(UIAnimationTest, CreatingTwiceRetargetsTheOneComponentAndKeepsItsSettings) {
    GameObject* go = AddElement("Element");
    UIAnimation* first = UIAnimation::ScaleX(go->transform(), 2, 1);
    first->style = Style::EaseIn;
    int finishes = 0;
    first->OnAnimationFinished = [&](GameObject&) { ++finishes; };
    first->Play();
    driver.RunFrames(4);
    // Half time with EaseIn from 1 to 2 gives 1 + 0.125 = 1.125. The second run has to start from
    // this value, not from 1.
    const float midway = go->transform().localScale().x;
    EXPECT_NEAR(midway, 1.125f, kEps);

    // The factory finds the ScaleX animation already on the object and gives it a new target, so
    // `style` and the callback set on `first` stay in force.
    UIAnimation* second = UIAnimation::ScaleX(go->transform(), 0, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(AnimationCount(*go), 1);
    second->Play();
    driver.RunFrames(4);
    // From 1.125 towards 0, EaseIn has covered 0.125 of the way at half time: 1.125 * 0.875 =
    // 0.984375.
    EXPECT_NEAR(go->transform().localScale().x, midway * (1 - 0.125f), kEps);  // still EaseIn
    driver.RunFrames(4);
    EXPECT_NEAR(go->transform().localScale().x, 0, kEps);
    // The run cut short by the second Play reports nothing; only the completed one calls back.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(AnimationCount(*go), 0);
}

TEST_F(UIAnimationTest, DelayHoldsTheStartAndStopDropsIt) {
    GameObject* go = AddElement("Element");
    go->transform().SetAnchoredPosition({1, 0});
    UIAnimation* shown = UIAnimation::PositionX(go->transform(), 5, 10, 0.5f);
    // The delay takes two frames and the move four, so x reaches 10 after six frames in all.
    shown->startDelay = 0.25f;
    shown->startOnFirstFrame = true;
    shown->Play();
    EXPECT_EQ(go->transform().anchoredPosition().x, 5);  // start value at once, during the delay
    driver.RunFrames(2);
    EXPECT_EQ(go->transform().anchoredPosition().x, 5);
    // An animation waiting out its delay already counts as playing.
    EXPECT_TRUE(shown->IsPlaying());
    driver.RunFrames(4);
    EXPECT_NEAR(go->transform().anchoredPosition().x, 10, kEps);

    GameObject* other = AddElement("Other");
    UIAnimation* stopped = UIAnimation::PositionX(other->transform(), 0, 10, 0.5f);
    stopped->startDelay = 0.25f;
    stopped->Play();
    stopped->Stop();
    // One second is longer than delay and move together (0.75 s), so a delay that survived Stop
    // would have moved x to 10.
    driver.RunFrames(8);
    EXPECT_EQ(other->transform().anchoredPosition().x, 0);
}

TEST_F(UIAnimationTest, SwapTextFadesOutSwapsAndFadesBackIn) {
    GameObject* go = AddElement("Label");
    auto* text = go->AddComponent<platform::UI::Text>();
    text->SetText("old");
    // The alpha of 0.4 is not preserved: the fade out starts from 1 and the fade in ends at 1.
    text->SetColor({1, 0, 0, 0.4f});
    // The 0.5 s are split evenly, two frames out and two frames in. The wording changes at the
    // turn, when alpha is 0.
    UIAnimation::SwapText(*text, "new", 0.5f);
    driver.Frame();
    EXPECT_EQ(text->text(), "old");
    EXPECT_NEAR(text->color().a, 0.125f, kEps);  // EaseOut from 1 to 0 at half of its half
    driver.Frame();
    EXPECT_EQ(text->text(), "new");
    EXPECT_NEAR(text->color().a, 0, kEps);
    driver.RunFrames(2);
    EXPECT_EQ(text->color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(AnimationCount(*go), 0);
}

TEST_F(UIAnimationTest, GroupOperationsActOnTheAnimationsWithThatId) {
    GameObject* go = AddElement("Element");
    // Adds components directly instead of through the factories, so id and type are set by hand.
    // An id may be shared by animations of different types.
    auto add = [&](Type type, const std::string& id) {
        auto* anim = go->AddComponent<UIAnimation>();
        anim->type = type;
        anim->id = id;
        anim->toValue = 4;
        return anim;
    };
    UIAnimation* width = add(Type::Width, "glow");
    UIAnimation* height = add(Type::Height, "glow");
    UIAnimation* other = add(Type::PositionX, "other");
    // The result keeps the order in which the components were added.
    EXPECT_EQ(UIAnimation::GetAnimationsById(*go, "glow"),
              (std::vector<UIAnimation*>{width, height}));
    UIAnimation::PlayAllById(*go, "glow");
    EXPECT_TRUE(width->IsPlaying() && height->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    UIAnimation::StopAllById(*go, "glow");
    EXPECT_FALSE(width->IsPlaying() || height->IsPlaying());
    // Lookup by type also finds an animation that has never been played.
    EXPECT_EQ(UIAnimation::GetAnimation(*go, Type::PositionX), other);
    UIAnimation::DestroyAllAnimations(*go);
    // No frame has run since the call: the components are already marked as destroyed and lookups
    // skip them, while the pointers can still be asked for that mark.
    EXPECT_TRUE(width->isDestroyed() && other->isDestroyed());
    EXPECT_EQ(UIAnimation::GetAnimation(*go, Type::PositionX), nullptr);
}

}  // namespace
