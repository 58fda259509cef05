/*
 * Checks how a per-type component instance is registered, searched for and replaced, using one
 * type that registers when created and one that has to be found. Components are built in the
 * fixture's World, and warnings are read back from its LogCapture. The instance is reached through
 * static calls rather than through the World, so the tests that expect null rely on nothing from
 * an earlier test's World still counting as the instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/framework/SaveManager.h"
#include "common/framework/SingletonComponent.h"
#include "platform/engine/World.h"
#include "platform/services/LogCapture.h"

using namespace Quillon::Common;
using platform::LogLevel;

namespace singleton_test {

// Registers at creation (the default creation step).
struct Eager : SingletonComponent<Eager> {};

// Supplies its own creation step, so it is only found by Instance().
struct Lazy : SingletonComponent<Lazy> {
    // Makes no SetInstance() call, so creating a Lazy registers nothing; the flag only records
    // that the creation step ran.
    void Awake() override { awoken = true; }
    bool awoken = false;
};

}  // namespace singleton_test

namespace {

using singleton_test::Eager;
using singleton_test::Lazy;

const std::string kNullLazy =
    "[SingletonComponent] Returning null instance for component of type singleton_test::Lazy.";

class SingletonTest : public ::testing::Test {
  protected:
    platform::testing::LogCapture logs;
    platform::World world;
};

TEST_F(SingletonTest, MissingInstanceWarnsOnEveryAccessThenFindsALaterComponent) {
    EXPECT_EQ(Lazy::Instance(), nullptr);
    EXPECT_EQ(Lazy::Instance(), nullptr);
    // Two lookups give two warnings, so a failed search is repeated and reported again rather than
    // remembered.
    EXPECT_EQ(logs.Count(LogLevel::Warning, {kNullLazy}), 2);

    Lazy* lazy = world.CreateGameObject("lazy")->AddComponent<Lazy>();
    EXPECT_FALSE(Lazy::Exists());  // Exists never searches
    EXPECT_EQ(Lazy::Instance(), lazy);
    EXPECT_TRUE(Lazy::Exists());
    EXPECT_EQ(logs.Count(LogLevel::Warning, {kNullLazy}), 2);
}

TEST_F(SingletonTest, WarningNamesTheFullyQualifiedClass) {
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Warning, {"[SingletonComponent] Returning null instance for "
                                             "component of type Quillon::Common::SaveManager."}),
              1);
}

TEST_F(SingletonTest, DuplicateWarnsAndTheFirstStaysTheInstance) {
    Eager* first = world.CreateGameObject("first")->AddComponent<Eager>();
    Eager* second = world.CreateGameObject("second")->AddComponent<Eager>();
    EXPECT_EQ(
        logs.Count(LogLevel::Warning,
                   {"[SingletonComponent] Instance already set for type singleton_test::Eager"}),
        1);
    EXPECT_EQ(Eager::Instance(), first);
    EXPECT_TRUE(second->IsAlive());
    // SetInstance() reports whether the caller holds the instance afterwards: false for the
    // duplicate, true for the holder even when repeated.
    EXPECT_FALSE(second->SetInstance());
    EXPECT_TRUE(first->SetInstance());
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsEmptyAndTheNextLiveOneIsFound) {
    Eager* first = world.CreateGameObject("first")->AddComponent<Eager>();
    Eager* second = world.CreateGameObject("second")->AddComponent<Eager>();
    first->gameObject().Destroy();
    // Exists() has to be checked before Instance(), because the search in Instance() would
    // register second and hide the emptied state.
    EXPECT_FALSE(Eager::Exists());
    EXPECT_EQ(Eager::Instance(), second);
}

TEST_F(SingletonTest, ComponentsOnInactiveObjectsAreNotFound) {
    platform::GameObject* go = world.CreateGameObject("lazy");
    go->SetActive(false);
    go->AddComponent<Lazy>();
    EXPECT_EQ(Lazy::Instance(), nullptr);
    go->SetActive(true);
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE(Lazy::Instance(), nullptr);
    EXPECT_TRUE(Lazy::Instance()->awoken);
}

TEST_F(SingletonTest, FirstCreatedComponentWinsTheSearch) {
    Lazy* first = world.CreateGameObject("a")->AddComponent<Lazy>();
    world.CreateGameObject("b")->AddComponent<Lazy>();
    EXPECT_EQ(Lazy::Instance(), first);
}

}  // namespace
