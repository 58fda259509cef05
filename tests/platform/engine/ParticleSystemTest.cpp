/*
 * Runs a particle system in a headless world, one fixed-length frame after another, and checks how
 * many particles live, where they are and whether the system still plays. Most tests share a
 * fixture whose effect object starts inactive: a test sets the fields first, then activates the
 * object, which is the moment a system that plays on awake emits its first burst. Frames then age
 * the particles, so expected counts follow from frame length times frame count. The determinism
 * test builds its own world instead, because it has to seed the random generator before anything
 * is drawn from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

// Members initialise in declaration order and each builds on those above: the driver needs the
// world, and ps needs go. Reordering them would use a member before it is set.
struct ParticleTest : ::testing::Test {
    World world;
    HeadlessDriver driver{world, 0.1};
    GameObject* go = MakeInactive();
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();

    GameObject* MakeInactive() {
        GameObject* g = world.CreateGameObject("effect");
        g->SetActive(false);  // set up before playOnAwake fires
        return g;
    }
    // With the rate at zero, the burst at time 0 is the only automatic source, so counts are
    // exact.
    void Burst(int count) {
        ps->rateOverTime = 0;
        ps->bursts = {{0, count}};
    }
};

TEST_F(ParticleTest, BurstEmitsAtPlayAndAllDieByTheLongestLifetime) {
    Burst(25);
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = {0.5f, 1.0f};
    go->SetActive(true);  // playOnAwake
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 25);
    driver.RunFrames(4);
    EXPECT_EQ(ps->particleCount(), 25);  // none is shorter-lived than 0.5 s
    int previous = 25;
    // Four frames have passed, so seven more reach 1.1 s, beyond both the longest lifetime and the
    // 1 s duration.
    for (int i = 0; i < 7; ++i) {
        driver.Frame();
        EXPECT_LE(ps->particleCount(), previous);
        previous = ps->particleCount();
    }
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// Compares floats exactly and in list order: a replay has to match bit for bit, so a tolerance
// would hide drift.
struct Snapshot {
    std::vector<Particle> particles;
    bool operator==(const Snapshot& o) const {
        if (particles.size() != o.particles.size()) return false;
        for (size_t i = 0; i < particles.size(); ++i) {
            const Particle& a = particles[i];
            const Particle& b = o.particles[i];
            if (!(a.position == b.position && a.velocity == b.velocity && a.size == b.size &&
                  a.color == b.color && a.rotation == b.rotation && a.lifetime == b.lifetime)) {
                return false;
            }
        }
        return true;
    }
};

// Seeds before activation, since the burst at time 0 already draws random values. Each run has a
// world of its own, so the seed is all that differs between runs.
Snapshot RunSeeded(uint64_t seed) {
    Random::InitState(seed);
    World world;
    HeadlessDriver driver{world, 1.0 / 60};
    GameObject* go = world.CreateGameObject("effect");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->bursts = {{0, 10}};
    ps->rateOverTime = 40;
    ps->startLifetime = {0.5f, 2};
    ps->startSpeed = {1, 4};
    ps->startSize = {0.1f, 0.3f};
    ps->startColor = {Color(1, 0, 0), Color(0, 0, 1)};
    ps->rotationSpeed = {-90, 90};
    ps->shape.type = ParticleSystem::ShapeType::Circle;
    ps->shape.radius = 0.5f;
    go->SetActive(true);
    driver.RunFrames(30);
    return {ps->particles()};
}

TEST(ParticleDeterminismTest, SameSeedGivesTheSameParticles) {
    const Snapshot first = RunSeeded(99);
    const Snapshot again = RunSeeded(99);
    const Snapshot other = RunSeeded(100);
    // Half a second gives 10 from the burst and about 20 from the rate. Requiring more than 20
    // keeps the comparisons below from passing on empty lists.
    EXPECT_GT(first.particles.size(), 20u);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
}

// Each range has equal ends, which takes randomness out and lets the results be worked out by
// hand.
TEST_F(ParticleTest, GravityAndLifetimeCurvesShapeEachParticle) {
    ps->playOnAwake = false;
    ps->startSpeed = {0, 0};
    ps->startLifetime = {1, 1};
    ps->gravity = {0, -10};
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->alphaOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.5f);
    ps->startSize = {2, 2};
    go->transform().SetPosition({3, 4, -2});
    go->SetActive(true);
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].position, (Vector3{3, 4, -2}));
    driver.RunFrames(5);
    const Particle& p = ps->particles()[0];
    // Velocity first, then position, on each 0.1 s frame: 0.01 * (1 + 2 + 3 + 4 + 5) * 10.
    EXPECT_NEAR(p.position.y, 4 - 1.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -5, 1e-4f);
    // Halfway through a 1 s life the size curve gives 0.5, so 2 becomes 1; the alpha curve,
    // running from 1 to 0.5, gives 0.75.
    EXPECT_NEAR(p.size, 1, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
    EXPECT_FALSE(ps->isPlaying());  // Emit does not start the system
}

TEST_F(ParticleTest, RateAndRepeatingBurstsEmitOnSchedule) {
    ps->rateOverTime = 10;
    ps->bursts = {{0, 3}};
    ps->duration = 0.5f;
    // Nothing dies during the test, so the live count equals the total emitted.
    ps->startLifetime = {100, 100};
    go->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 3);
    driver.RunFrames(3);  // 0.3 s: three from the rate
    EXPECT_EQ(ps->particleCount(), 6);
    driver.RunFrames(5);  // 0.8 s: a second cycle began at 0.5 s with its burst
    EXPECT_EQ(ps->particleCount(), 3 + 8 + 3);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutUnlessCleared) {
    Burst(5);
    ps->startLifetime = {1, 1};
    go->SetActive(true);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    driver.RunFrames(3);
    EXPECT_EQ(ps->particleCount(), 5);
    // Playing again restarts the cycle, so the burst at time 0 adds five to the five still alive.
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    go->SetActive(false);  // back to a pool: nothing lingers
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    for (auto space :
         {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        SCOPED_TRACE(static_cast<int>(space));
        // Both passes share one system; without this, index 0 would still be the particle of the
        // first pass.
        ps->Clear();
        ps->simulationSpace = space;
        ps->startSpeed = {0, 0};
        ps->playOnAwake = false;
        go->SetActive(true);
        go->transform().SetPosition({0, 0, 0});
        ps->Emit(1);
        go->transform().SetPosition({5, 0, 0});
        driver.Frame();
        const float expected = space == ParticleSystem::SimulationSpace::Local ? 5.f : 0.f;
        EXPECT_EQ(ps->particles()[0].position.x, expected);
    }
}

TEST_F(ParticleTest, ConeEmitsWithinItsAngleAroundTheRotatedDirection) {
    Burst(50);
    ps->shape.type = ParticleSystem::ShapeType::Cone;
    ps->shape.angle = 30;
    ps->shape.direction = 90;
    ps->startSpeed = {2, 2};
    go->transform().SetLocalEulerAngles({0, 0, -90});  // turns "up" into "right"
    go->SetActive(true);
    ASSERT_EQ(ps->particleCount(), 50);
    for (const Particle& p : ps->particles()) {
        const float heading = std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg;
        // The 30 degrees are the full opening, so 15 to either side of heading 0; the extra 0.001
        // absorbs rounding.
        EXPECT_LE(std::abs(heading), 15.001f);
        EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
    }
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    ps->maxParticles = 7;
    ps->playOnAwake = false;
    go->SetActive(true);
    // Asks for 20 with room for 7: the surplus is dropped.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7);
}

}  // namespace
