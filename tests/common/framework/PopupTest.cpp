/*
 * Runs popups under a real PopupManager in a headless world and checks the stack of open popups,
 * the closing callbacks and the show and hide animations. A recording popup counts the hooks it
 * receives, and the fixture's callbacks append to one shared list, so a test can compare what was
 * reported with what is still open. Stack changes and callbacks happen inside the Show and Hide
 * calls, so they are checked right after them. Animations move only when the driver advances time,
 * so their results are checked after running it.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "common/framework/Popup.h"
#include "common/framework/PopupManager.h"
#include "common/presentation/UIAnimation.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/services/LogCapture.h"

using namespace Quillon::Common;
using platform::GameObject;
using platform::LogLevel;

namespace {

constexpr float kEps = 1e-4f;

class TestPopup : public Popup {
  public:
    void Initialize() override { ++initializations; }
    // The data is copied into lastInData, so a test can still read it after Show has returned.
    void OnShowing(const std::optional<PopupData>& inData) override {
        ++showings;
        lastInData = inData;
    }
    void OnHiding() override {
        Popup::OnHiding();
        ++hidings;
    }
    int initializations = 0;
    int showings = 0;
    int hidings = 0;
    std::optional<PopupData> lastInData;
};

// One entry is added for each callback run, so the length of the list also proves that a callback
// ran once, or not at all.
struct Closing {
    std::string popup;
    bool cancelled = false;
    std::optional<PopupData> outData;
};

class PopupTest : public ::testing::Test {
  protected:
    // A dialog under the canvas: inactive until shown, with a 300 x 200 inner panel.
    TestPopup* AddPopup(const std::string& id, bool registered = true) {
        GameObject* go = world.CreateUIObject(id, &canvas->transform());
        go->transform().StretchToParent();
        GameObject* panel = world.CreateUIObject(id + "_panel", &go->transform());
        panel->transform().SetSizeDelta({300, 200});
        // The object goes inactive before the popup component is added, so a later active state
        // can only come from showing it.
        go->SetActive(false);
        auto* popup = go->AddComponent<TestPopup>();
        popup->animContainer = panel;
        // A popup left out of popupInfos has no id in the manager and can only be opened through
        // its own Show.
        if (registered) manager->popupInfos.push_back({id, popup});
        return popup;
    }
    // The label is captured by value because the callback runs long after the argument is gone.
    // The entries go to the fixture's list through this.
    PopupClosed Record(const std::string& popup) {
        return [this, popup](bool cancelled, const std::optional<PopupData>& outData) {
            closings.push_back({popup, cancelled, outData});
        };
    }
    // Ids come out in stack order, bottom first and topmost last. A popup without an id becomes
    // "?", so it shows up in a failed comparison instead of being dereferenced as null.
    std::vector<std::string> OpenIds() const {
        std::vector<std::string> ids;
        for (Popup* popup : manager->ActivePopups()) {
            const std::string* id = manager->GetIdOfPopup(popup);
            ids.push_back(id ? *id : "?");
        }
        return ids;
    }
    // The popup must already have a CanvasGroup, since the looked-up pointer is used unchecked.
    static float Alpha(const Popup& popup) {
        return popup.GetComponent<platform::UI::CanvasGroup>()->alpha();
    }
    static platform::Transform& Panel(const Popup& popup) {
        return popup.animContainer->transform();
    }

    platform::testing::LogCapture log;
    platform::World world;
    // A step of 1/64 s has an exact binary value, so the times used below are whole numbers of
    // frames: 0.125 s is 8 and 0.5 s is 32.
    platform::HeadlessDriver driver{world, 1.0 / 64};
    // Members are initialised in the order they are declared, so this must stay below world, which
    // the lambda uses at once. The same holds for manager.
    GameObject* canvas = [this] {
        GameObject* go = world.CreateUIObject("Canvas");
        go->AddComponent<platform::UI::Canvas>();
        return go;
    }();
    PopupManager* manager = world.CreateGameObject("Popups")->AddComponent<PopupManager>();
    std::vector<Closing> closings;
};

TEST_F(PopupTest, BackKeyClosesTheTopmostPopupFirst) {
    TestPopup* a = AddPopup("a");
    TestPopup* b = AddPopup("b");
    manager->Show("a", std::nullopt, Record("a"));
    manager->Show("b", PopupData{7}, Record("b"));
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(b->lastInData.has_value());
    // The values are held as std::any, so the cast must name the exact stored type; another type
    // would throw.
    EXPECT_EQ(std::any_cast<int>(b->lastInData->at(0)), 7);

    EXPECT_TRUE(manager->CloseActivePopup());
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_EQ(closings[0].popup, "b");
    // Closing by the back key counts as a cancel and hands back no data.
    EXPECT_TRUE(closings[0].cancelled);
    EXPECT_FALSE(closings[0].outData.has_value());
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"a"}));

    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_EQ(closings.back().popup, "a");
    // The return value tells whether a popup took the key. With the stack empty it is false, and
    // no further callback runs.
    EXPECT_FALSE(manager->CloseActivePopup());
    EXPECT_EQ(closings.size(), 2u);

    EXPECT_TRUE(a->gameObject().activeSelf());  // until the hide animation ends
    driver.RunSeconds(0.5);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(a->initializations, 1);
}

TEST_F(PopupTest, TopmostPopupThatMayNotBeClosedSwallowsTheBackKey) {
    AddPopup("below");
    TestPopup* top = AddPopup("top");
    top->canAndroidBackClosePopup = false;
    manager->Show("below", std::nullopt, Record("below"));
    manager->Show("top", std::nullopt, Record("top"));
    // True here means that the key was used up, not that something closed. The second call shows
    // that a repeated press does not reach "below" either.
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(closings.empty());
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"below", "top"}));
    EXPECT_TRUE(top->IsShowing());
}

TEST_F(PopupTest, CallbackThatOpensAnotherPopupStacksItInPlaceOfTheClosingOne) {
    AddPopup("base");
    TestPopup* closing = AddPopup("closing");
    TestPopup* next = AddPopup("next");
    manager->Show("base");
    // Capturing by reference works because the callback runs inside Hide below, while these locals
    // still exist.
    manager->Show("closing", std::nullopt, [&](bool, const std::optional<PopupData>&) {
        EXPECT_EQ(closing->hidings, 0);  // the result comes before the closing is announced
        manager->Show("next");
    });
    // Hide is called on the popup itself, yet the manager's stack must follow: "closing" leaves it
    // and "next" ends up directly above "base".
    closing->Hide(false);
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"base", "next"}));
    EXPECT_TRUE(next->IsShowing());
    EXPECT_FALSE(closing->IsShowing());
    EXPECT_EQ(closing->hidings, 1);
}

TEST_F(PopupTest, OpeningAnOpenPopupOnlyReplacesItsCallback) {
    TestPopup* a = AddPopup("a");
    manager->Show("a", std::nullopt, Record("first"));
    // Stopping part-way gives a scale that a restarted animation would change. No frame runs
    // between the two readings, so they can be compared exactly.
    driver.RunSeconds(0.125);
    const float scaleMidway = Panel(*a).localScale().y;
    manager->Show("a", std::nullopt, Record("second"));
    EXPECT_EQ(Panel(*a).localScale().y, scaleMidway);  // the animation is not replayed
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(a->showings, 1);
    a->Hide(false);
    ASSERT_EQ(closings.size(), 1u);
    // The list holds one entry, so the first callback was dropped without being called.
    EXPECT_EQ(closings[0].popup, "second");
}

TEST_F(PopupTest, HideWithActionReportsTheActionAsTheOnlyOutValue) {
    AddPopup("shop");
    manager->Show("shop", std::nullopt, Record("shop"));
    manager->GetPopupById("shop")->HideWithAction("buy");
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_FALSE(closings[0].cancelled);
    ASSERT_TRUE(closings[0].outData.has_value());
    ASSERT_EQ(closings[0].outData->size(), 1u);
    // The action has to be stored as a std::string; a stored character pointer would make this
    // cast throw.
    EXPECT_EQ(std::any_cast<std::string>(closings[0].outData->at(0)), "buy");

    AddPopup("info");
    manager->Show("info", std::nullopt, Record("info"));
    manager->Hide("info");  // through the manager: not cancelled, nothing handed back
    EXPECT_FALSE(closings.back().cancelled);
    EXPECT_FALSE(closings.back().outData.has_value());
}

TEST_F(PopupTest, PopupOpenedDirectlyClosesWithoutTouchingTheStack) {
    AddPopup("a");
    TestPopup* direct = AddPopup("direct", false);
    manager->Show("a");
    direct->Show(std::nullopt, Record("direct"));
    EXPECT_EQ(manager->GetIdOfPopup(direct), nullptr);
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"a"}));
    direct->Hide(true);
    // The callback belongs to the popup and runs without the manager's help.
    EXPECT_EQ(closings.size(), 1u);
    EXPECT_EQ(direct->hidings, 1);
    EXPECT_EQ(OpenIds(), (std::vector<std::string>{"a"}));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(direct->gameObject().activeSelf());
    EXPECT_TRUE(manager->GetPopupById("a")->gameObject().activeSelf());
}

TEST_F(PopupTest, ShowingAgainDuringTheHideAnimationKeepsThePopupVisible) {
    // Only the hide kind varies while the show kind stays at its default. One show must therefore
    // undo whatever each hide has changed, be it alpha, scale or position.
    for (AnimType hide : {AnimType::Fade, AnimType::Zoom, AnimType::TopDown, AnimType::LeftRight}) {
        SCOPED_TRACE(static_cast<int>(hide));
        // All four popups live in the same world and manager, so each needs its own id.
        const std::string id = "p" + std::to_string(static_cast<int>(hide));
        TestPopup* p = AddPopup(id);
        p->hideAnimType = hide;
        manager->Show(id);
        driver.RunSeconds(0.5);
        manager->Hide(id);
        driver.RunSeconds(0.125);  // half-way out
        manager->Show(id);
        // This runs well past the moment the interrupted hide would have ended, so a leftover hide
        // would have switched the object off by now.
        driver.RunSeconds(0.5);
        EXPECT_TRUE(p->gameObject().activeSelf());
        EXPECT_TRUE(p->IsShowing());
        EXPECT_FALSE(p->IsHiding());
        EXPECT_NEAR(Alpha(*p), 1, kEps);
        EXPECT_NEAR(Panel(*p).localScale().x, 1, kEps);
        EXPECT_NEAR(Panel(*p).localScale().y, 1, kEps);
        EXPECT_EQ(Panel(*p).anchoredPosition(), (platform::Vector2{0, 0}));
        EXPECT_EQ(OpenIds(), std::vector<std::string>{id});
        // A popup whose hide was interrupted must still be able to close normally.
        manager->Hide(id);
        driver.RunSeconds(0.5);
        EXPECT_FALSE(p->gameObject().activeSelf());
    }
}

TEST_F(PopupTest, EachKindEntersAndLeavesByItsOwnWay) {
    // Canvas 540 x 960 (the headless screen), panel 300 x 200.
    struct Case {
        AnimType kind;
        float alphaAtStart;
        platform::Vector2 enterFrom;  // the panel's position as the show animation starts
        platform::Vector2 leaveTo;    // and as the hide animation ends
        float scaleAtStart;
    };
    // The slide distances put the panel just outside the screen: half the canvas plus half the
    // panel. Vertically that is 480 + 100 = 580, and sideways 270 + 150 = 420.
    const Case cases[] = {
        {AnimType::Fade, 0, {0, 0}, {0, 0}, 1},
        {AnimType::Zoom, 0, {0, 0}, {0, 0}, 0},
        {AnimType::TopDown, 1, {0, 580}, {0, -580}, 1},
        {AnimType::LeftRight, 1, {-420, 0}, {420, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::string id = "p" + std::to_string(static_cast<int>(c.kind));
        TestPopup* p = AddPopup(id);
        p->animType = p->hideAnimType = c.kind;
        // A straight curve from 0 to 1 starts at exactly 0, so the first values match the table
        // without any overshoot.
        p->animCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
        p->CG();
        manager->Show(id);
        EXPECT_NEAR(Alpha(*p), c.alphaAtStart, kEps);
        EXPECT_EQ(Panel(*p).anchoredPosition(), c.enterFrom);
        EXPECT_NEAR(Panel(*p).localScale().y, c.scaleAtStart, kEps);
        driver.RunSeconds(0.5);
        EXPECT_NEAR(Alpha(*p), 1, kEps);
        EXPECT_EQ(Panel(*p).anchoredPosition(), (platform::Vector2{0, 0}));
        manager->Hide(id);
        // The two checks bracket the length of the hide: still active after 0.125 s, inactive
        // after 0.375 s in all.
        driver.RunSeconds(0.125);
        EXPECT_TRUE(p->gameObject().activeSelf());
        driver.RunSeconds(0.25);
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(Panel(*p).anchoredPosition(), c.leaveTo);
    }
}

TEST_F(PopupTest, UnknownKindShowsAndHidesAtOnce) {
    TestPopup* p = AddPopup("a");
    // No frame runs in this test, so a kind without an animation has to finish showing and hiding
    // inside the calls themselves.
    p->animType = p->hideAnimType = static_cast<AnimType>(9);
    manager->Show("a");
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(p->showings, 1);
    manager->Hide("a");
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(p->hidings, 1);
    EXPECT_EQ(manager->ActivePopupCount(), 0);
}

TEST_F(PopupTest, DefaultShowOvershootsAndSettles) {
    TestPopup* p = AddPopup("a");
    manager->Show("a");
    float peak = 0;
    // Thirty frames are about 0.47 s. The scale is sampled on each one because the overshoot is
    // gone again by the end.
    for (int i = 0; i < 30; ++i) {
        driver.Frame();
        peak = std::max(peak, Panel(*p).localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_NEAR(Panel(*p).localScale().x, 1, kEps);
    EXPECT_NEAR(Alpha(*p), 1, kEps);
}

TEST_F(PopupTest, UnknownIdsAreReportedOnShowAndIgnoredOnHide) {
    manager->Show("nope");
    EXPECT_EQ(log.Count(LogLevel::Error, {"Popup nope does not exist"}), 1);
    // Comparing the total number of log lines proves that Hide logged nothing at any level.
    const size_t lines = log.Size();
    manager->Hide("nope");
    EXPECT_EQ(log.Size(), lines);
    EXPECT_EQ(manager->ActivePopupCount(), 0);
    EXPECT_FALSE(manager->CloseActivePopup());
}

TEST_F(PopupTest, CallbackThatReopensTheSamePopupKeepsItOpen) {
    TestPopup* p = AddPopup("a");
    // The reopening passes no callback, so a later close would not open the popup again.
    manager->Show("a", std::nullopt,
                  [&](bool, const std::optional<PopupData>&) { manager->Show("a"); });
    p->Hide(false);
    // Long enough for the first hide to have ended, had it not been stopped by the reopening.
    driver.RunSeconds(0.5);
    EXPECT_TRUE(p->IsShowing());
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(OpenIds(), std::vector<std::string>{"a"});
}

}  // namespace
