// The hidden test mode: its tap gesture through the real input path and the touch markers it shows.
#include "common/presentation/TouchVisualizer.h"

#include <nlohmann/json.hpp>
#include "game/menus/TestModeManager.h"
#include "game/meta/MetaFixture.h"
#include "platform/engine/World.h"

using lattix::testing::MetaFixture;
using namespace platform;

namespace {

// Far off the window, so no tap lands on a control; the gesture reads raw touches.
constexpr Vector2 kAnchor{3000, 3000};
// Long enough to count as a direction, where 150 is too short. Used on both axes at once it makes
// the diagonal tap.
constexpr float kStep = 260;

// Plays the gesture as pointer input: one tap sets the anchor and four more give directions. Each
// direction is measured from the anchor, not from the tap before it.
class TestModeTest : public MetaFixture {
  protected:
    void SetUp() override {
        SkipTutorial();
        LaunchMeta();
    }
    TestModeManager& Mode() { return *TestModeManager::Instance(); }
    // The flag brings in inactive objects too; without it the hidden markers could not be found.
    std::vector<Quillon::Common::TouchVisualizer*> Markers() {
        return World::Current()->FindObjectsOfType<Quillon::Common::TouchVisualizer>(true);
    }
    // True only when there is at least one marker and none is hidden, so an empty scene does not
    // pass as shown.
    bool MarkersShown() {
        for (auto* marker : Markers()) {
            if (!marker->gameObject().activeSelf()) return false;
        }
        return !Markers().empty();
    }
    // Press, move and release each get a frame of their own, so the game sees them as separate
    // steps.
    void TapAt(Vector2 p) {
        Input::QueuePointerDown(p);
        Frames(1);
        Input::QueuePointerMove({p.x + 3, p.y});  // a held finger adds no taps
        Frames(1);
        Input::QueuePointerUp(p);
        Frames(1);
    }
    // Up adds to y. With the default distance, right of the anchor is (3260, 3000); an unknown
    // code gives the anchor itself.
    static Vector2 Offset(int code, float distance = kStep) {
        switch (code) {
            case TestModeManager::kRight:
                return {kAnchor.x + distance, kAnchor.y};
            case TestModeManager::kUp:
                return {kAnchor.x, kAnchor.y + distance};
            case TestModeManager::kLeft:
                return {kAnchor.x - distance, kAnchor.y};
            case TestModeManager::kDown:
                return {kAnchor.x, kAnchor.y - distance};
        }
        return kAnchor;
    }
    void Gesture(const std::array<int, 4>& sequence) {
        TapAt(kAnchor);
        for (int code : sequence) TapAt(Offset(code));
    }
};

TEST_F(TestModeTest, StartsOffWithTheMarkersHidden) {
    EXPECT_FALSE(Mode().TestModeOn());
    ASSERT_FALSE(Markers().empty());
    for (auto* marker : Markers()) EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_EQ(Dump()["testMode"], false);
}

TEST_F(TestModeTest, TheOnSequenceTwiceLeavesItOnAndTheOffSequenceHidesTheMarkers) {
    Gesture(Mode().switchOnSequence);
    EXPECT_TRUE(Mode().TestModeOn());
    EXPECT_TRUE(MarkersShown());
    // The codes are cleared once a sequence matches, so the next gesture begins with a new anchor.
    EXPECT_TRUE(Mode().positionCodes.empty());
    Gesture(Mode().switchOnSequence);
    EXPECT_TRUE(Mode().TestModeOn());
    EXPECT_TRUE(MarkersShown());
    EXPECT_EQ(Dump()["testMode"], true);
    Gesture(Mode().switchOffSequence);
    EXPECT_FALSE(Mode().TestModeOn());
    for (auto* marker : Markers()) EXPECT_FALSE(marker->gameObject().activeSelf());
}

TEST_F(TestModeTest, AStrayTapStartsANewGestureFromThere) {
    const auto on = Mode().switchOnSequence;
    TapAt(kAnchor);
    TapAt(Offset(on[0]));
    TapAt(Offset(on[1]));
    TapAt({kAnchor.x + kStep, kAnchor.y + kStep});  // diagonal: no direction, the new anchor
    EXPECT_EQ(Mode().positionCodes, std::vector<int>{TestModeManager::kAnchor});
    EXPECT_EQ(Mode().startPoint.x, kAnchor.x + kStep);
    // From the new anchor at (3260, 3260), a right tap at (3260, 3000) lies 260 straight below and
    // so reads as down.
    TapAt(Offset(on[2]));  // counted from the new anchor, so no longer the on sequence's third tap
    TapAt(Offset(on[3]));
    EXPECT_FALSE(Mode().TestModeOn());
}

TEST_F(TestModeTest, ATapShortOfTwoHundredPixelsIsNoDirection) {
    TapAt(kAnchor);
    TapAt(Offset(TestModeManager::kRight, 150));
    EXPECT_EQ(Mode().positionCodes, std::vector<int>{TestModeManager::kAnchor});
    EXPECT_EQ(Mode().startPoint.x, kAnchor.x + 150);
    // A whole sequence counted from the short tap still works.
    const auto on = Mode().switchOnSequence;
    for (int code : on) {
        const Vector2 p = Offset(code);
        // The short tap moved the anchor to x = 3150, so the whole sequence shifts by 150: right
        // becomes 3410, again 260 away.
        TapAt({p.x + 150, p.y});
    }
    EXPECT_TRUE(Mode().TestModeOn());
}

TEST_F(TestModeTest, FiveTapsThatMatchNeitherSequenceStartOver) {
    TapAt(kAnchor);
    for (int code :
         {TestModeManager::kUp, TestModeManager::kUp, TestModeManager::kUp, TestModeManager::kUp}) {
        TapAt(Offset(code));
    }
    // The fifth tap completes a sequence that matches nothing, and the codes are emptied rather
    // than kept for a sixth.
    EXPECT_TRUE(Mode().positionCodes.empty());
    EXPECT_FALSE(Mode().TestModeOn());
    // With this flag off the mode still switches on, but the markers stay hidden as they were.
    Mode().affectTouchVisualizers = false;
    Mode().SwitchTestMode(true);
    EXPECT_TRUE(Mode().TestModeOn());
    for (auto* marker : Markers()) EXPECT_FALSE(marker->gameObject().activeSelf());
}

}  // namespace
