// The pooled effects of play (bursts, the floating score, the time token), the components that
// move and put them away, and the notice strip.
#include <algorithm>
#include <cmath>

#include "RescueFixture.h"
#include "common/services/LocalizationManager.h"
#include "game/modes/CurveMove.h"
#include "game/modes/DestroyByTime.h"
#include "game/modes/EffectDestroyBlock3D.h"
#include "game/modes/EffectManager.h"
#include "game/scene/ui/EffectsScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/TextMesh.h"

using lattix::testing::GameFixture;
using lattix::testing::RescueFixture;
using namespace platform;

namespace {

// Looks straight into the effect manager's pools. A pool entry that is switched off is idle and
// waits for reuse, so a pool's size tells how many objects were ever made, and ActiveCount how
// many are in use now.
class EffectsTest : public RescueFixture {
  protected:
    EffectManager& Effects() { return *EffectManager::Instance(); }
    static int ActiveCount(const std::vector<Ref<EffectObj>>& pool) {
        return static_cast<int>(std::count_if(
            pool.begin(), pool.end(),
            [](const Ref<EffectObj>& e) { return e && e->gameObject().activeSelf(); }));
    }
    // The floating label carries two texts as children: child 0 holds the points, child 1 the
    // praise.
    static std::string ChildText(Rigidbody2D& label, int child) {
        return label.transform().GetChild(child)->gameObject().GetComponent<TextMesh>()->text();
    }
    // Completes row `row` with a single block on its first cell, as a player's drop does.
    void ClearRow(int row) {
        Occupy(GameFixture::RowExcept(row, {0}));
        Deal({0, 0, 0});
        PlaceAt(0, row, 0);
        Frames(2);
    }
};

TEST_F(EffectsTest, EveryClearedBlockBurstsInItsOwnColour) {
    LaunchAndStart();
    // The first four blocks wear the single's colour (the last of them is the dropped single),
    // the rest the board's plain block picture.
    Occupy(GameFixture::RowExcept(3, {0}));
    // Row 3 starts at cell 30, so this gives columns 1 to 3 the colour 0. Column 0 is filled by
    // the dropped single, which makes four blocks of one colour; columns 4 to 9 keep the plain
    // picture.
    Change([](rules::GameState& s) {
        for (int c = 1; c < 4; ++c) s.position.colour[static_cast<size_t>(30 + c)] = 0;
    });
    Deal({0, 0, 0});
    PlaceAt(0, 3, 0);

    ASSERT_EQ(Effects().destroyBlocks.size(), 10u);
    for (int c = 0; c < 10; ++c) {
        EffectObj& burst = *Effects().destroyBlocks[static_cast<size_t>(c)];
        EXPECT_NEAR(burst.transform().position().x, Cell(3, c).transform().position().x, 1e-4f)
            << c;
        EXPECT_FLOAT_EQ(burst.transform().position().z, -2);
        ASSERT_FALSE(burst.tintedSystems.empty());
        // A burst's start colour is a range from min to max, so its midpoint stands for the whole.
        // The margin of 0.3 between red and blue leaves room for shading but not for the wrong
        // colour.
        const Color mid = Color::Lerp(burst.tintedSystems[0]->startColor.min,
                                      burst.tintedSystems[0]->startColor.max, 0.5f);
        if (c < 4) {
            EXPECT_GT(mid.r, mid.b + 0.3f) << "ruby block " << c;
        } else {
            EXPECT_GT(mid.b, mid.r + 0.3f) << "sapphire block " << c;
        }
        // Being placed and tinted is not enough: an effect taken from the pool also has to be
        // playing, so its living particles are counted over all its systems.
        int live = 0;
        for (auto& system : burst.particleSystems) live += system->particleCount();
        EXPECT_GT(live, 0) << c;
    }
    Seconds(EffectsScene::kBurstSeconds + 0.05);
    EXPECT_EQ(ActiveCount(Effects().destroyBlocks), 0) << "the bursts go back to their pool";
}

TEST_F(EffectsTest, PoolsHandOutIdleObjectsBeforeMakingNewOnes) {
    LaunchAndStart();
    std::vector<EffectObj*> idle;
    // Each call finds the earlier objects still in use and so makes a new one. Only switching them
    // off afterwards turns the four into idle entries.
    for (int i = 0; i < 4; ++i) idle.push_back(Effects().RegisterEffectDestroyBlock());
    for (EffectObj* e : idle) e->gameObject().SetActive(false);
    ASSERT_EQ(Effects().destroyBlocks.size(), 4u);

    // Ten blocks burst at once: the four idle objects are taken first, in their old places at the
    // front of the list, and six new ones are added behind them.
    ClearRow(0);
    ASSERT_EQ(Effects().destroyBlocks.size(), 10u) << "four reused, six made";
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Effects().destroyBlocks[i].get(), idle[i]) << i;
    EXPECT_EQ(ActiveCount(Effects().destroyBlocks), 10);
    for (auto& e : Effects().destroyBlocks)
        EXPECT_EQ(e->transform().parent(), &Effects().transform());

    Seconds(1.3);  // the bursts and the score label are put away
    EXPECT_EQ(ActiveCount(Effects().destroyBlocks), 0);
    ClearRow(1);
    // The second row needs ten bursts again, and all ten are idle by now, so nothing is made. The
    // same holds for the single score label.
    EXPECT_EQ(Effects().destroyBlocks.size(), 10u) << "the pool never shrinks and needs no more";
    EXPECT_EQ(Effects().scoresTextEffect.size(), 1u) << "the first label was back in its pool";
}

// A drop of `piece` with its anchor on (row, col) over `cells` completes lines worth `points`.
struct PraiseCase {
    const char* name;
    std::set<std::pair<int, int>> cells;
    int piece;
    int row, col;
    const char* points;
    const char* praise;
};
void PrintTo(const PraiseCase& c, std::ostream* os) { *os << c.name; }

class ScoreLabelTest : public EffectsTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(ScoreLabelTest, PointsAndPraiseFlyUpFromTheDropAndFallAway) {
    const PraiseCase& c = GetParam();
    LaunchAndStart();
    Occupy(c.cells);
    Deal({c.piece, 0, 0});
    // Dropped by hand (a "place" would wait for the clear to settle): the label is watched from
    // the frame it starts.
    ASSERT_EQ(Run("hold 0 " + std::to_string(c.row) + " " + std::to_string(c.col) + "\nup\nframes 2"), 0)
        << lastScriptMessage_;
    ASSERT_EQ(Effects().scoresTextEffect.size(), 1u);
    // The label starts from where the piece was dropped, so every distance below is measured from
    // this point and not from the cleared line.
    const Vector3 drop = Play().LastPiecePosition();
    Rigidbody2D& label = *Effects().scoresTextEffect[0];
    EXPECT_EQ(ChildText(label, 0), c.points);
    EXPECT_EQ(ChildText(label, 1), c.praise);
    EXPECT_FLOAT_EQ(label.gravityScale, 6);

    // Half the width of the wider of the two texts. The label's position is its middle, so this is
    // how far it reaches to either side.
    float half = 0;
    for (TextMesh* text : label.gameObject().GetComponentsInChildren<TextMesh>()) {
        half = std::max(half, text->Size().x / 2);
    }
    ASSERT_GT(half, 1.f) << "the text is measured";
    // Viewport x runs from 0 to 1 across the screen, so these two calls give the world positions
    // of the view's left and right edges.
    const float viewLeft = Camera::main()->ViewportToWorldPoint({0, 0, 0}).x;
    const float viewRight = Camera::main()->ViewportToWorldPoint({1, 0, 0}).x;

    float top = label.transform().position().y;
    float lowest = top;
    bool wasActive = true;
    double hiddenAt = -1;
    const double start = Time::timeAsDouble();
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        if (!label.gameObject().activeSelf()) {
            // Notes only the first frame on which the label is found switched off. The -1 it
            // starts from stays if the label never goes, and then the check for a time above 0
            // fails.
            if (wasActive) hiddenAt = Time::timeAsDouble() - start;
            wasActive = false;
            continue;
        }
        // Heights are taken only while the label is shown, so where it rests after going back to
        // the pool does not blur the highest and lowest points.
        top = std::max(top, label.transform().position().y);
        lowest = std::min(lowest, label.transform().position().y);
        // Near the drop, and seen whole: a drop at the board's edge throws it further in.
        const float x = label.transform().position().x;
        // The label may drift up to 2 units, and up to half its own width more where a drop near
        // the edge has to be thrown inwards for the text to stay in view.
        EXPECT_LE(std::abs(x - drop.x), 2.f + half);
        EXPECT_GE(x - half, viewLeft - 0.05f) << c.praise;
        EXPECT_LE(x + half, viewRight + 0.05f) << c.praise;
    }
    // A hop of a few cells above the drop, then a fall that ends, fading, just above the board's
    // lowest row: it never reaches the tray.
    EXPECT_GT(top - drop.y, 2.f);
    EXPECT_LT(top - drop.y, 4.f);
    EXPECT_LT(lowest, top - 2.f) << "it falls";
    EXPECT_GE(lowest, EffectsScene::kScoreFloorY - 0.7f)
        << "one frame's fall past the line at most";
    EXPECT_GT(hiddenAt, 0);
    EXPECT_LE(hiddenAt, 1.25);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScoreLabelTest,
    ::testing::Values(PraiseCase{"OneLine", GameFixture::RowExcept(0, {0}), 0, 0, 0, "+10",
                                 "Good!"},
                      PraiseCase{"OneLineAtTheRightEdge", GameFixture::RowExcept(3, {9}), 0, 3, 9,
                                 "+10", "Good!"},
                      PraiseCase{"RowAndColumn",
                                 [] {
                                     // Nine blocks in row 4 and nine in column 6 leave open the
                                     // cell where they cross. The single fills it, and as that
                                     // cell counts once the two lines are worth 9 + 9 + 1 = 19
                                     // points.
                                     auto cells = GameFixture::RowExcept(4, {6});
                                     auto column = GameFixture::ColumnExcept(6, {4});
                                     cells.insert(column.begin(), column.end());
                                     return cells;
                                 }(),
                                 0, 4, 6, "+19", "Great!"},
                      PraiseCase{"ThreeRows",
                                 [] {
                                     // Rows 0 to 2 are full except for column 0. Piece 4, anchored
                                     // at row 2, fills all three gaps at once, so the three lines
                                     // are worth 30 points.
                                     auto cells = GameFixture::RowExcept(0, {0});
                                     for (int r : {1, 2}) {
                                         auto row = GameFixture::RowExcept(r, {0});
                                         cells.insert(row.begin(), row.end());
                                     }
                                     return cells;
                                 }(),
                                 4, 2, 0, "+30", "Excellent!"}),
    [](const ::testing::TestParamInfo<PraiseCase>& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, TheSecondChanceClearingFloatsNoScore) {
    LaunchAndStart();
    Occupy(RescueFixture::Checkerboard());
    Change([](rules::GameState& s) { s.freeReviveUsed = true; });
    Play().DestroyBlockSecondChance();
    Frames(2);
    EXPECT_EQ(Effects().destroyBlocks.size(), 30u) << "the middle rows burst";
    EXPECT_TRUE(Effects().scoresTextEffect.empty());
}

TEST_F(EffectsTest, ATokenFourUnitsAwayArrivesAfterOneSecondAndCallsBackOnce) {
    LaunchAndStart();
    EffectObj* token = Effects().RegisterEffectTime();
    ASSERT_NE(token, nullptr);
    CurveMove* move = token->GetCurveMove();
    ASSERT_NE(move, nullptr);
    // Asking again hands back the same component, so the flight set up through `move` is the one
    // the token follows.
    EXPECT_EQ(token->GetCurveMove(), move);
    GameObject* bar = session_->world().CreateGameObject("TimeBar");
    bar->transform().SetPosition({4, 0, 0});
    token->transform().SetPosition({0, 0, 0});
    int arrivals = 0;
    move->Move(bar->transform(), {0, 0, 0}, [&] { ++arrivals; });
    token->Play();
    EXPECT_EQ(move->GetTarget(), &bar->transform());
    // The curve's middle point lies 1 to 3 units beyond the target at x = 4, somewhere in that
    // range on each flight, which is why a range and not a value is checked.
    EXPECT_GE(move->p1.x, 5.f);
    EXPECT_LE(move->p1.x, 7.f);

    Seconds(0.5);
    // Half way the curve bows out past the target's side.
    EXPECT_GT(token->transform().position().x, 3.4f);
    EXPECT_EQ(arrivals, 0);
    bar->transform().SetPosition({-5, 3, 0});  // a target that moves is not followed
    Seconds(0.5);
    // One frame more than the full second, so that rounding in the frame times cannot leave the
    // arrival just ahead of the check.
    Frames(1);
    EXPECT_EQ(arrivals, 1);
    // The token ends where the bar stood when Move was called, not at (-5, 3) where it has gone
    // since.
    EXPECT_EQ(token->transform().position(), (Vector3{4, 0, 0}));
    EXPECT_FALSE(move->isUpdate);
    Seconds(1);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(EffectsTest, ANoticeShownTwiceWithinItsTimeIsHiddenWithTheFirst) {
    LaunchAndStart();
    NotifyPanel& notice = *NotifyPanel::Instance();
    EXPECT_FALSE(NoticeShown()) << "put away at start";
    notice.Show("first");
    Frames(3);
    const Transform& strip = notice.background->transform();
    EXPECT_GT(strip.localScale().x, 0.f);
    EXPECT_LT(strip.localScale().x, 1.f) << "the strip opens sideways";
    Seconds(1);
    notice.Show("second");
    EXPECT_EQ(notice.notifyText->text(), "second");
    // About 1.4 seconds after the first call the strip still shows; 0.15 later, past 1.5, it is
    // gone. The second call changed the text but did not start the time again, so "second" was
    // seen for little more than half a second.
    Seconds(0.4);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FLOAT_EQ(strip.localScale().x, 1.f);
    Seconds(0.15);
    EXPECT_FALSE(NoticeShown()) << "the first call's time is up";
    EXPECT_FALSE(notice.background->gameObject().activeSelf());

    // Once the strip has been put away, a new notice gets the full time of its own and is gone
    // after 1.55 seconds.
    notice.ShowAdsIsLoading();
    EXPECT_EQ(notice.notifyText->text(),
              Quillon::Common::LocalizationManager::Instance()->GetLocalizedText(
                  "Ads is Loading, please try later"));
    Seconds(1.55);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(EffectsTest, AnObjectWithATimeIsPutAwayOnGameTimeAndCanComeBack) {
    LaunchAndStart();
    GameObject* go = session_->world().CreateGameObject("Timed");
    auto* timer = go->AddComponent<DestroyByTime>();
    timer->hideObject = true;
    EXPECT_FLOAT_EQ(timer->destroyTime, 3);
    // Two rounds show that switching the object on starts its time afresh: in each it is still
    // there after 2.9 seconds and gone after 3.05, on either side of the default of 3.
    for (int use = 0; use < 2; ++use) {
        go->SetActive(true);
        Seconds(2.9);
        EXPECT_TRUE(go->activeSelf()) << use;
        Seconds(0.15);
        EXPECT_FALSE(go->activeSelf()) << use;
    }

    GameObject* doomed = session_->world().CreateGameObject("Doomed");
    doomed->AddComponent<DestroyByTime>()->SetTime(0.5f);
    // The reference turns false once its object is destroyed, so it can be asked after the end,
    // when the plain pointer could no longer be used.
    Ref<GameObject> ref(doomed);
    Seconds(0.45);
    EXPECT_TRUE(ref);
    Seconds(0.1);
    EXPECT_FALSE(ref) << "without hideObject the object is destroyed";
}

TEST_F(EffectsTest, AnArmedBlockJumpsOnceTumblesAndSettlesWhenPutAway) {
    LaunchAndStart();
    GameObject* go = session_->world().CreateGameObject("Block3D");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    auto* block = go->AddComponent<EffectDestroyBlock3D>();
    block->jumpForce = {0, 8, 3};
    block->m_EulerAngleVelocity = {90, 0, 180};
    // Arms the block; the jump itself comes with the next frame, which clears the `jump` flag so
    // that it is not repeated.
    block->Acitve();
    Frames(1);
    EXPECT_FALSE(block->jump);
    // The sideways force was set to 0 but is drawn anew at the jump, from -100 to 99, so the test
    // checks its range and that the body took over the same value.
    EXPECT_GE(block->jumpForce.x, -100.f);
    EXPECT_LE(block->jumpForce.x, 99.f);
    EXPECT_FLOAT_EQ(body->velocity.x, block->jumpForce.x);
    EXPECT_GT(body->gravityScale, 0.f);
    Frames(10);
    EXPECT_GT(go->transform().localEulerAngles().z, 0.f);
    // Switching it off undoes everything the jump changed: velocity, gravity and rotation return
    // to zero, so the block starts from rest the next time it is used.
    go->SetActive(false);
    EXPECT_FALSE(block->isUpdate);
    EXPECT_EQ(body->velocity, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(body->gravityScale, 0);
    EXPECT_EQ(go->transform().localEulerAngles(), (Vector3{0, 0, 0}));
}

}  // namespace
