/*
 * Checks 2D physics from single bodies up to trigger callbacks, by stepping a headless world and
 * comparing with values worked out by hand. Bodies are advanced by frames of one fixed step each,
 * while point queries and body lookups are asked directly and must reflect a change without a
 * frame in between. The shape tests need no world at all. The trigger tests extend the physics
 * fixture with a moving box and a trigger cell whose handlers write to one shared log, so the
 * order of callbacks across both objects can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/ITriggerHandler2D.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

// Expected distances and speeds are computed from this same constant, so frames and steps have to
// stay one to one.
constexpr float kStep = 0.02f;

struct PhysicsTest : ::testing::Test {
    World world;
    HeadlessDriver driver{world, kStep};  // one fixed step per frame

    // Adds no rigidbody, so the collider stays where it is put. The order of calls matters to
    // tests that expect overlapping colliders in a set order.
    BoxCollider2D* Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}, int layer = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};

TEST_F(PhysicsTest, GravityScaledBodyFallsOnFixedSteps) {
    GameObject* go = world.CreateGameObject("score");
    go->transform().SetPosition({0, 10, -2});
    auto* body = go->AddComponent<Rigidbody2D>();
    body->gravityScale = 6;
    const int n = 50;
    driver.RunFrames(n);
    // Semi-implicit Euler: after n steps the body has fallen g·dt²·n(n+1)/2.
    const double g = 9.81 * 6;
    // With g = 58.86 this is 58.86 * 0.0004 * 1275, about 30.02, so the body ends near y = -20.02.
    // Plain g·t²/2 would give 29.43, far outside the tolerance.
    const double fallen = g * kStep * kStep * n * (n + 1) / 2;
    EXPECT_NEAR(go->transform().position().y, 10 - fallen, 1e-3);
    EXPECT_NEAR(body->velocity.y, -g * kStep * n, 1e-3);
    EXPECT_EQ(go->transform().position().z, -2.f);
}

TEST_F(PhysicsTest, ImpulseSetsVelocityAndForceActsOverOneStep) {
    GameObject* go = world.CreateGameObject("body");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->AddForce({1.5f, 22.5f}, ForceMode2D::Impulse);
    EXPECT_EQ(body->velocity, (Vector2{1.5f, 22.5f}));
    // An impulse changes velocity by impulse over mass: -3 / 2 = -1.5 cancels the x speed gained
    // at the initial mass. Changing the mass leaves the existing velocity alone.
    body->mass = 2;
    body->AddForce({-3, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(body->velocity.x, 0.f);
    body->AddForce({0, 100});  // a force, over the next step only
    driver.Frame();
    // 100 / 2 = 50 units/s² over 0.02 s adds 1. The second frame must add nothing, which shows the
    // force was used up.
    EXPECT_NEAR(body->velocity.y, 22.5f + 50 * kStep, 1e-4f);
    driver.Frame();
    EXPECT_NEAR(body->velocity.y, 22.5f + 50 * kStep, 1e-4f);
}

TEST_F(PhysicsTest, BodyTypesDecideWhatMovesThem) {
    struct Case {
        RigidbodyType2D type;
        float expectedX, expectedY;
    };
    // Ten steps make 0.2 s, so a speed of 10 covers 2 units. Gravity adds its 1 + 2 + ... + 10 =
    // 55 step terms to the dynamic body only.
    const Case cases[] = {
        {RigidbodyType2D::Dynamic, 2, -9.81f * kStep * kStep * 55},
        {RigidbodyType2D::Kinematic, 2, 0},
        {RigidbodyType2D::Static, 0, 0},
    };
    for (const Case& c : cases) {
        // A new world per case keeps the bodies apart, and d steps that world rather than the
        // fixture's.
        World w;
        HeadlessDriver d{w, kStep};
        auto* body = w.CreateGameObject("b")->AddComponent<Rigidbody2D>();
        body->bodyType = c.type;
        body->velocity = {10, 0};
        d.RunFrames(10);
        const Vector3 p = body->transform().position();
        EXPECT_NEAR(p.x, c.expectedX, 1e-4f) << static_cast<int>(c.type);
        EXPECT_NEAR(p.y, c.expectedY, 1e-4f) << static_cast<int>(c.type);
    }
}

TEST_F(PhysicsTest, OverlapPointHonoursLayersEnabledFlagsAndOrder) {
    BoxCollider2D* first = Box("first", {0, 0, 0});
    BoxCollider2D* second = Box("second", {0.2f, 0, 0});
    BoxCollider2D* ui = Box("ui", {0, 0, 0}, {1, 1}, 5);
    // A mask with only bit 0 set, which leaves out the ui box on layer 5.
    const int defaultLayer = 1 << 0;

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ui);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, defaultLayer), second);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{ui, second, first}));
    // second spans x from -0.3 to 0.7, so this point lies in first alone.
    EXPECT_EQ(Physics2D::OverlapPoint({-0.45f, 0}, defaultLayer), first);    // outside second
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, defaultLayer), second);  // edges count

    // From here the candidates go one by one, by disabled component, inactive object and destroyed
    // object, and each query sees it at once.
    second->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, defaultLayer), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, defaultLayer), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    ui->gameObject().Destroy();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, ColliderShapesFollowPositionRotationAndScale) {
    BoxCollider2D* bar = Box("bar", {0, 0, 0}, {2, 0.2f});
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    // Turned upright, the bar reaches 1 unit up but only 0.1 sideways. Ignoring the rotation would
    // swap both answers.
    EXPECT_TRUE(bar->OverlapPoint({0, 0.9f}));
    EXPECT_FALSE(bar->OverlapPoint({0.9f, 0}));

    GameObject* parent = world.CreateGameObject("piece");
    parent->transform().SetLocalScale({3, 3, 1});
    parent->transform().SetPosition({10, 0, 0});
    GameObject* child = world.CreateGameObject("block", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});  // world (13, 0)
    auto* box = child->AddComponent<BoxCollider2D>();
    box->offset = {0, 0.5f};  // world (13, 1.5), 3 units wide
    // The box covers x 11.5 to 14.5 and y 0 to 3, since the parent's scale of 3 stretches size and
    // offset alike.
    EXPECT_TRUE(box->OverlapPoint({14.4f, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({13, -0.1f}));

    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    // The scaled radius is 1.5 around (13, 0), so the edge lies at x = 14.5, between the two
    // points.
    EXPECT_TRUE(circle->OverlapPoint({14.4f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({14.6f, 0}));
}

TEST_F(PhysicsTest, AttachedBodyFollowsTheHierarchyAsItChanges) {
    BoxCollider2D* box = Box("block", {0, 0, 0});
    GameObject* piece = world.CreateGameObject("piece");
    GameObject* tray = world.CreateGameObject("tray");
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The collider is parented before the body exists, so a body added later to an ancestor must
    // be found too.
    box->transform().SetParent(&piece->transform());
    auto* body = piece->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    box->transform().SetParent(&tray->transform());
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    box->transform().SetParent(&piece->transform());
    EXPECT_EQ(box->attachedRigidbody(), body);
    // The nearest body wins; when it goes, the next one up carries the collider.
    auto* upper = tray->AddComponent<Rigidbody2D>();
    piece->transform().SetParent(&tray->transform());
    EXPECT_EQ(box->attachedRigidbody(), body);
    GameObject::DestroyComponent(body);
    EXPECT_EQ(box->attachedRigidbody(), upper);
}

TEST(Shape2DTest, OverlapUsesTheTrueShapesNotTheirBounds) {
    // u is the half side turned by the angle and v is u turned a further 90 degrees, so the four
    // sums walk round the corners in order.
    auto square = [](Vector2 c, float half, float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        const Vector2 u{std::cos(r) * half, std::sin(r) * half}, v{-u.y, u.x};
        return Shape2D::Quad({c - u - v, c + u - v, c + u + v, c - u + v});
    };
    const Shape2D cell = square({0, 0}, 0.5f, 0);
    struct Case {
        const char* name;
        Shape2D other;
        bool overlaps;
    };
    // The bounds of the diamond at 1.15 start at 0.44, inside the cell's 0.5, yet its face lies
    // 1.126 along the diagonal while the cell's corner is at 0.707. For the circles, the distance
    // from centre to corner decides: 0.283 is within the radius of 0.3, 0.354 is not.
    const Case cases[] = {
        {"diamond off the corner", square({1.15f, 1.15f}, 0.5f, 45), false},
        {"diamond on the corner", square({0.8f, 0.8f}, 0.5f, 45), true},
        {"neighbour sharing an edge", square({1, 0}, 0.5f, 0), false},
        {"neighbour overlapping", square({0.9f, 0}, 0.5f, 0), true},
        {"circle near the corner", Shape2D::Circle({0.7f, 0.7f}, 0.3f), true},
        {"circle off the corner", Shape2D::Circle({0.75f, 0.75f}, 0.3f), false},
        {"circle inside", Shape2D::Circle({0.1f, 0}, 0.1f), true},
    };
    for (const Case& c : cases) {
        // Asked both ways round, because the answer must not depend on which shape comes first.
        EXPECT_EQ(Shape2D::Overlap(cell, c.other), c.overlaps) << c.name;
        EXPECT_EQ(Shape2D::Overlap(c.other, cell), c.overlaps) << c.name;
    }
    EXPECT_TRUE(Shape2D::Overlap(Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.9f, 0}, 1)));
    EXPECT_FALSE(Shape2D::Overlap(Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.1f, 0}, 1)));
}

struct TriggerLog : Component, ITriggerHandler2D {
    std::vector<std::string>* log;
    explicit TriggerLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(name() + " enter " + other.name());
        // Runs after the entry is logged, so a callback that destroys its own object still leaves
        // its record.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        log->push_back(name() + " exit " + other.name());
    }
    std::function<void(Collider2D&)> onEnter;
};

struct TriggerTest : PhysicsTest {
    std::vector<std::string> log;
    BoxCollider2D* cell = Box("cell", {0, 0, 0});
    BoxCollider2D* mover = Box("mover", {-3, 0, 0}, {0.5f, 0.5f});
    Rigidbody2D* body = mover->gameObject().AddComponent<Rigidbody2D>();

    TriggerTest() {
        cell->isTrigger = true;
        cell->gameObject().AddComponent<TriggerLog>(&log);
        mover->gameObject().AddComponent<TriggerLog>(&log);
        body->bodyType = RigidbodyType2D::Kinematic;
        body->velocity = {5, 0};
    }
};

// The overlap lasts about 15 steps, so an enter repeated on each step would show up as extra
// entries.
TEST_F(TriggerTest, MovingBoxCrossingACellEntersOnceAndExitsOnce) {
    driver.RunFrames(100);  // 2 s at 5 units/s: from x = -3 to x = 7
    // The collider added first hears of it first.
    EXPECT_EQ(log, (std::vector<std::string>{"cell enter mover", "mover enter cell",
                                             "cell exit mover", "mover exit cell"}));
}

TEST_F(TriggerTest, EnterFiresOnTheStepTheShapesFirstOverlap) {
    // The edges meet at x = -0.75 after 2.25 / 5 = 0.45 s; touching is not overlapping.
    driver.RunFrames(22);
    EXPECT_TRUE(log.empty());
    // After 22 steps the mover is at x = -0.8, still short; step 23 takes it to -0.7 and into the
    // cell. The two entries are one per object.
    driver.RunFrames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, StillBodiesAndDisabledCollidersMakeNoContacts) {
    body->bodyType = RigidbodyType2D::Static;
    mover->transform().SetPosition({0, 0, 0});
    driver.RunFrames(3);
    EXPECT_TRUE(log.empty());
    // A kinematic body makes contacts even at zero velocity, where the static one made none in the
    // same place.
    body->bodyType = RigidbodyType2D::Kinematic;
    body->velocity = {0, 0};
    driver.Frame();
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    cell->SetEnabled(false);  // ends the contact; both objects are still there to hear it
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"cell exit mover", "mover exit cell"}));
}

TEST_F(TriggerTest, ContactEndsWhenTheLastMovingBodyStops) {
    body->velocity = {0, 0};
    mover->transform().SetPosition({0, 0, 0});
    driver.Frame();
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    // Nothing moves any more, but the contact that was still has to end.
    body->bodyType = RigidbodyType2D::Static;
    mover->transform().SetPosition({5, 0, 0});
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"cell exit mover", "mover exit cell"}));
}

TEST_F(TriggerTest, DestroyingInsideACallbackIsSafe) {
    auto* handler = cell->gameObject().GetComponent<TriggerLog>();
    handler->onEnter = [&](Collider2D&) { cell->gameObject().Destroy(); };
    // Long enough for the mover to pass right through, so a stray exit would be logged as well.
    driver.RunFrames(100);
    // The cell went during its own enter: the mover hears nothing of a collider already gone.
    EXPECT_EQ(log, (std::vector<std::string>{"cell enter mover"}));
}

}  // namespace
