/*
 * Checks the order of component hooks, activation down the hierarchy, references to destroyed
 * objects, prefabs and transform arithmetic. A Recorder writes each hook it receives into the
 * fixture's log, and the tests compare that log after direct calls on objects and after driver
 * frames. Clearing the log between steps shows which hooks ran inside a call and which waited for
 * a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

// Writes "tag:hook" for each call it gets. It holds only a pointer to the log, so the log has to
// outlive the component, including the OnDisable and OnDestroy calls.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Note(const char* what) { log->push_back(tag + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct EngineTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    HeadlessDriver driver{world};
};

TEST_F(EngineTest, LifecycleRunsInOrderAcrossTheFrame) {
    driver.SetFrameSeconds(0.02);  // exactly one fixed step per frame
    GameObject* go = world.CreateGameObject("a");
    go->AddComponent<Recorder>(&log, "a");
    // Both hooks have run by the time AddComponent returns; Start waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    driver.Frame();
    // Start comes ahead of even the first FixedUpdate, and only once: the next frame's log lacks
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    go->Destroy();
    // The hooks run inside Destroy itself, with no frame needed.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineTest, ObjectCreatedInactiveAwakesOnFirstActivation) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->SetActive(false);
    GameObject* child = world.CreateGameObject("child", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    driver.Frame();
    EXPECT_TRUE(log.empty());
    // The child's own flag stays on; it is the parent's that keeps it inactive in the hierarchy,
    // and so keeps Awake back although a frame has passed.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake belongs to the first activation only, so a second round brings just the disable and
    // enable pair.
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(EngineTest, RefReadsEmptyOnceTheTargetIsDestroyed) {
    GameObject* go = world.CreateGameObject("a");
    Recorder* rec = go->AddComponent<Recorder>(&log, "a");
    Ref<Recorder> ref(rec);
    Ref<GameObject> goRef(go);
    EXPECT_TRUE(ref);
    go->Destroy();
    // The references read empty as soon as Destroy returns, while the object's memory may remain
    // until the next frame.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
    driver.Frame();  // memory goes; the refs stay empty
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(EngineTest, DestroyedObjectIsNotUpdatedAndDestroyingParentDestroysChildren) {
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    Ref<GameObject> childRef(child);
    driver.Frame();
    log.clear();
    parent->Destroy();
    EXPECT_FALSE(childRef);
    driver.Frame();
    // The frame after the destruction adds no Update for the child.
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(EngineTest, FindObjectOfTypeHonoursActivation) {
    GameObject* go = world.CreateGameObject("a");
    Recorder* rec = go->AddComponent<Recorder>(&log, "a");
    go->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), rec);
}

TEST_F(EngineTest, PrefabInstantiatedUnderParentWithAndWithoutKeepingWorldPlacement) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    // The builder works on the root it is given, through that root's own world, and runs anew for
    // each Instantiate. Captured this gives it the log, so the prefab must not be used after the
    // fixture is gone.
    Prefab prefab{"piece", false, true, [this](GameObject& root) {
                      root.transform().SetLocalPosition({1, 1, 0});
                      root.AddComponent<Recorder>(&log, "p");
                      GameObject* block = root.world().CreateGameObject("block", &root.transform());
                      block->transform().SetLocalPosition({0, 1, 0});
                  }};
    // With false the root keeps its local placement and the parent's is applied on top: x is 10 +
    // 2 * 1 = 12 and y is 2 * 1 = 2. The block sits one local unit higher, at 2 + 2 * 1 = 4.
    GameObject* local = Instantiate(prefab, &parent->transform(), false);
    EXPECT_EQ(local->transform().localPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(local->transform().position(), (Vector3{12, 2, 0}));
    EXPECT_EQ(local->transform().GetChild(0)->position(), (Vector3{12, 4, 0}));
    // Awake ran once, after the object reached its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));

    // With true the world placement holds and the local values are solved from it: x is (1 - 10) /
    // 2 = -4.5, y is 1 / 2 = 0.5, and the scale becomes 1 / 2 to cancel the parent's 2.
    GameObject* kept = Instantiate(prefab, &parent->transform(), true);
    EXPECT_EQ(kept->transform().position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(kept->transform().localPosition(), (Vector3{-4.5f, 0.5f, 0}));
    EXPECT_EQ(kept->transform().localScale(), (Vector3{0.5f, 0.5f, 1}));
}

TEST_F(EngineTest, TransformComposesRotationScaleAndReparenting) {
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b", &a->transform());
    a->transform().SetLocalEulerAngles({0, 0, 90});
    a->transform().SetLocalScale({2, 2, 1});
    b->transform().SetLocalPosition({1, 0, 0});
    // Scale applies before rotation: (1, 0, 0) grows to (2, 0, 0), then a quarter turn takes it to
    // (0, 2, 0).
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(b->transform().rotationZ(), 90, 1e-4);
    // Detaching with the world placement kept moves the parent's scale of 2 into b's own local
    // scale.
    b->transform().SetParent(nullptr, true);
    p = b->transform().position();
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(b->transform().localScale().x, 2, 1e-5);
    Vector3 local = a->transform().InverseTransformPoint({0, 2, 0});
    EXPECT_NEAR(local.x, 1, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
}

TEST_F(EngineTest, RectTransformPlacesByAnchorsPivotAndOffsets) {
    GameObject* canvas = world.CreateUIObject("canvas");
    canvas->transform().SetSizeDelta({400, 800});
    // The canvas spans (0, 0) to (400, 800), its position being its centre.
    canvas->transform().SetAnchoredPosition({200, 400});
    GameObject* panel = world.CreateUIObject("panel", &canvas->transform());
    Transform& t = panel->transform();
    t.SetAnchors({0, 1}, {1, 1});  // top strip
    t.SetPivot({0.5f, 1});
    // The anchors stretch across the canvas, so the width is 400 - 20 = 380; they coincide
    // vertically, so the height is just 100. The pivot sits at the middle of the top edge, 10
    // below the canvas top, which puts the panel at x 10 to 390 and y 690 to 790.
    t.SetSizeDelta({-20, 100});
    t.SetAnchoredPosition({0, -10});
    EXPECT_EQ(t.rect().width, 380);
    EXPECT_EQ(t.rect().height, 100);
    Vector3 corners[4];
    t.GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{10, 690, 0}));
    EXPECT_EQ(corners[2], (Vector3{390, 790, 0}));
    // Offsets are measured from the anchors, so the top moves to 800 - 30 = 770 and the right
    // stays at 390. The opposite corner must not move: the bottom remains at 690 and the panel
    // shrinks to 80 high.
    t.SetOffsetMax({-10, -30});
    EXPECT_EQ(t.offsetMax(), (Vector2{-10, -30}));
    t.GetWorldCorners(corners);
    EXPECT_EQ(corners[2], (Vector3{390, 770, 0}));
    EXPECT_EQ(corners[0].y, 690);
}

}  // namespace
