/*
 * Checks that an object pool builds its members up front, hands them out, takes them back and
 * makes new ones when none is free. Each member carries a PoolObject that names its pool and says
 * whether it is waiting, which is how a returned object finds its way home. Waiting members are
 * hidden either by deactivating them or by making them transparent. Pools are local to each test
 * body, so they are gone before the fixture's World is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/presentation/ObjectPool.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/services/LogCapture.h"

using namespace Quillon::Common;
using platform::LogLevel;
using platform::Vector3;
using platform::UI::CanvasGroup;

namespace {

// Counts enables, so a test can tell whether an object was shown once or flickered on and off
// while being moved.
struct Spark : ComponentBase {
    void OnEnable() override { ++enables; }
    int enables = 0;
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    ObjectPoolTest() {
        effect.name = "Spark";
        // Gives the template a local position that is not zero, so a test can see whether moving
        // between parents preserves it.
        effect.build = [](platform::GameObject& root) {
            root.transform().SetLocalPosition({1, 2, 0});
            root.AddComponent<Spark>();
        };
        container = ObjectPool::CreatePoolContainer(nullptr, "Pool");
        // Offset from the origin so that keeping the world position and keeping the local position
        // give different results when a member changes parent.
        container->SetLocalPosition({10, 0, 0});
    }
    // Reads effect and container when called, so a test can replace either one first to get a
    // different kind of pool.
    std::unique_ptr<ObjectPool> MakePool(int size, ObjectPool::PoolBehaviour behaviour) {
        return std::make_unique<ObjectPool>(effect, size, container, behaviour);
    }

    platform::testing::LogCapture logs;
    platform::World world;
    platform::Prefab effect;
    platform::Transform* container = nullptr;
};

TEST_F(ObjectPoolTest, ContainerIsAnInactiveNamedObject) {
    platform::GameObject* holder = world.CreateGameObject("Effects");
    platform::Transform* inner = ObjectPool::CreatePoolContainer(&holder->transform(), "Sparks");
    EXPECT_EQ(inner->gameObject().name(), "Sparks");
    EXPECT_EQ(inner->parent(), &holder->transform());
    EXPECT_FALSE(inner->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, InitialMembersWaitHiddenInTheContainer) {
    auto pool = MakePool(2, ObjectPool::PoolBehaviour::Deactivate);
    ASSERT_EQ(pool->poolObjects().size(), 2u);
    for (const auto& member : pool->poolObjects()) {
        EXPECT_TRUE(member->isInPool);
        EXPECT_EQ(member->pool, pool.get());
        EXPECT_EQ(member->transform().parent(), container);
        EXPECT_FALSE(member->gameObject().activeSelf());
    }
    // A size of zero or below gives an empty pool rather than an error.
    EXPECT_TRUE(MakePool(0, ObjectPool::PoolBehaviour::Deactivate)->poolObjects().empty());
    EXPECT_TRUE(MakePool(-3, ObjectPool::PoolBehaviour::Deactivate)->poolObjects().empty());
}

TEST_F(ObjectPoolTest, HandsOutMembersInCreationOrderThenInstantiates) {
    auto pool = MakePool(2, ObjectPool::PoolBehaviour::Deactivate);
    // Starts as true so that the false expected below proves GetObject() wrote to it.
    bool instantiated = true;
    platform::GameObject* a = pool->GetObject(instantiated);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(a, &pool->poolObjects()[0]->gameObject());
    pool->GetObject(instantiated);
    EXPECT_FALSE(instantiated);
    // Both prepared members are out, so the third request has to build a new one, which joins the
    // pool and raises its size from 2 to 3.
    platform::GameObject* c = pool->GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(pool->poolObjects().size(), 3u);
    EXPECT_FALSE(c->activeInHierarchy());  // still in the inactive container
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->GetComponent<PoolObject>()->isInPool);

    // With all three members out, returning a leaves it as the only free one, so the next request
    // has to reuse it.
    pool->ReturnObjectToPool(*a);
    EXPECT_EQ(pool->GetObject(instantiated), a);
    EXPECT_FALSE(instantiated);
}

TEST_F(ObjectPoolTest, GetObjectWithAParentKeepsTheLocalPlacement) {
    auto pool = MakePool(1, ObjectPool::PoolBehaviour::Deactivate);
    platform::GameObject* board = world.CreateGameObject("Board");
    board->transform().SetLocalPosition({5, 5, 0});
    // Taken as a baseline because building the member may already have enabled it.
    const int enablesBefore = pool->poolObjects()[0]->GetComponent<Spark>()->enables;
    Spark* spark = pool->GetObject<Spark>(&board->transform());
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform().parent(), &board->transform());
    // Still {1, 2, 0} under a parent at {5, 5, 0}: the local values are kept, so the world
    // position changes with the parent.
    EXPECT_EQ(spark->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(spark->gameObject().activeInHierarchy());
    EXPECT_EQ(spark->enables, enablesBefore + 1);  // shown once, in its final place

    pool->ReturnObjectToPool(spark->gameObject());
    EXPECT_EQ(spark->transform().parent(), container);
    EXPECT_EQ(spark->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_FALSE(spark->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, TransparentMembersStayActiveAndOnlyFade) {
    // Replaces the inactive container with an active UI object, because the members here are
    // expected to be active in the hierarchy while they wait.
    platform::GameObject* screen = world.CreateUIObject("Screen");
    container = &screen->transform();
    effect.build = [](platform::GameObject& root) {
        // An alpha that is neither 0 nor 1 shows that the pool sets the value itself: 0 while
        // waiting and 1 when handed out.
        root.AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    };
    auto pool = MakePool(1, ObjectPool::PoolBehaviour::Transparent);
    PoolObject& member = *pool->poolObjects()[0];
    // The pool has to reuse the template's group; adding a second one would make the count 2.
    ASSERT_EQ(member.gameObject().GetComponents<CanvasGroup>().size(), 1u);  // its own one
    EXPECT_EQ(member.canvasGroup.get(), member.gameObject().GetComponent<CanvasGroup>());
    EXPECT_TRUE(member.gameObject().activeInHierarchy());
    EXPECT_EQ(member.canvasGroup->alpha(), 0.f);
    // Alpha alone would leave an invisible member able to take input, so both input flags are
    // switched along with it.
    EXPECT_FALSE(member.canvasGroup->interactable());
    EXPECT_FALSE(member.canvasGroup->blocksRaycasts());

    pool->GetObject();
    EXPECT_EQ(member.canvasGroup->alpha(), 1.f);
    EXPECT_TRUE(member.canvasGroup->interactable());
    EXPECT_TRUE(member.canvasGroup->blocksRaycasts());
    pool->ReturnAllObjectsToPool();
    EXPECT_EQ(member.canvasGroup->alpha(), 0.f);
    EXPECT_TRUE(member.isInPool);
}

TEST_F(ObjectPoolTest, TransparentPoolAddsAnOpacityGroupWhenTheTemplateHasNone) {
    auto pool = MakePool(1, ObjectPool::PoolBehaviour::Transparent);
    EXPECT_NE(pool->poolObjects()[0]->canvasGroup.get(), nullptr);
}

TEST_F(ObjectPoolTest, ReturningAForeignObjectWarnsAndChangesNothing) {
    auto pool = MakePool(1, ObjectPool::PoolBehaviour::Deactivate);
    platform::GameObject* stranger = world.CreateGameObject("Stranger");
    pool->ReturnObjectToPool(*stranger);
    EXPECT_EQ(logs.Count(LogLevel::Warning,
                         {"[ObjectPool] ReturnToPool: Stranger does not belong to any pool."}),
              1);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(stranger->transform().parent(), nullptr);
}

TEST_F(ObjectPoolTest, MemberGoesBackToThePoolThatMadeIt) {
    auto first = MakePool(0, ObjectPool::PoolBehaviour::Deactivate);
    platform::Transform* otherContainer = ObjectPool::CreatePoolContainer(nullptr, "Other");
    ObjectPool second(effect, 0, otherContainer, ObjectPool::PoolBehaviour::Deactivate);
    platform::GameObject* go = first->GetObject();
    // Returned through second on purpose: the pool recorded on the member decides where it goes,
    // not the pool that was called.
    second.ReturnObjectToPool(*go);
    EXPECT_EQ(go->transform().parent(), container);
    // Getting the same object back shows that first counts it as free again, not merely that it
    // was moved.
    EXPECT_EQ(first->GetObject(), go);
}

TEST_F(ObjectPoolTest, DestroyAllObjectsUnmarksMembersAndForgetsThem) {
    auto pool = MakePool(2, ObjectPool::PoolBehaviour::Deactivate);
    platform::GameObject* go = &pool->poolObjects()[0]->gameObject();
    pool->DestroyAllObjects();
    EXPECT_TRUE(pool->poolObjects().empty());
    // Despite the method's name the game object survives. Only its PoolObject is removed, so the
    // return below is treated like that of a foreign object.
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->GetComponent<PoolObject>(), nullptr);
    pool->ReturnObjectToPool(*go);
    EXPECT_EQ(logs.Count(LogLevel::Warning, {"does not belong to any pool."}), 1);
}

TEST_F(ObjectPoolTest, DestroyedMembersAreReplacedAndAGonePoolIsNotCalled) {
    auto pool = MakePool(1, ObjectPool::PoolBehaviour::Deactivate);
    // Destroys the waiting member behind the pool's back; the next request has to skip it and
    // build another.
    pool->poolObjects()[0]->gameObject().Destroy();
    bool instantiated = false;
    platform::GameObject* fresh = pool->GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    // The destroyed member has been dropped from the list and the new one added, so the size stays
    // 1 instead of growing to 2.
    EXPECT_EQ(pool->poolObjects().size(), 1u);
    pool.reset();
    // A second pool is needed to make the call, since the one that built fresh is gone. The return
    // has to end in a warning instead of reaching the destroyed pool.
    pool = MakePool(0, ObjectPool::PoolBehaviour::Deactivate);
    pool->ReturnObjectToPool(*fresh);
    EXPECT_EQ(logs.Count(LogLevel::Warning, {"Spark does not belong to any pool."}), 1);
}

}  // namespace
