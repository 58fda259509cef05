// The frame visits only the components a step concerns, and what changes during a step behaves as
// in a walk over every component in creation order: later components turned on in the walk are
// reached, earlier ones wait for the next frame, components turned off or destroyed are skipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

struct Stepper : Component {
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
    explicit Stepper(std::vector<std::string>* l) : log(l) {}
    void Note(const char* what) { log->push_back(name() + ":" + what); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
};

struct FrameStepsTest : ::testing::Test {
    std::vector<std::string> log;
    World world;
    HeadlessDriver driver{world};

    Stepper* Make(const std::string& name) {
        return world.CreateGameObject(name)->AddComponent<Stepper>(&log);
    }
    std::vector<std::string> Updates() {
        std::vector<std::string> out;
        for (const std::string& line : log) {
            if (line.ends_with(":Update")) out.push_back(line.substr(0, line.find(':')));
        }
        return out;
    }
};

TEST_F(FrameStepsTest, ChangesDuringUpdateActAsInACreationOrderWalk) {
    Stepper* a = Make("a");
    Stepper* b = Make("b");
    Stepper* c = Make("c");
    Stepper* d = Make("d");
    Stepper* e = Make("e");
    driver.Frame();
    a->SetEnabled(false);
    d->SetEnabled(false);
    log.clear();
    // c turns on the earlier a (next frame) and the later d (this frame), turns off the later e
    // and destroys b, which has already had its Update.
    c->onUpdate = [&] {
        a->SetEnabled(true);
        d->SetEnabled(true);
        e->SetEnabled(false);
        b->gameObject().Destroy();
        c->onUpdate = nullptr;
    };
    driver.Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"b", "c", "d"}));
    log.clear();
    driver.Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(FrameStepsTest, ComponentsKeepTheirCreationOrderWhenTurnedOnAgain) {
    Stepper* first = Make("first");
    Make("second");
    GameObject* third = Make("third")->gameObject().world().CreateGameObject("holder");
    third->AddComponent<Stepper>(&log);
    driver.Frame();
    first->gameObject().SetActive(false);
    third->SetActive(false);
    third->SetActive(true);
    first->gameObject().SetActive(true);
    log.clear();
    driver.Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"first", "second", "third", "holder"}));
}

TEST_F(FrameStepsTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Stepper* maker = Make("maker");
    Stepper* made = nullptr;
    maker->onUpdate = [&] {
        made = world.CreateGameObject("made")->AddComponent<Stepper>(&log);
        maker->onUpdate = nullptr;
    };
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"maker:Start", "maker:Update", "maker:LateUpdate"}));
    log.clear();
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"made:Start", "maker:Update", "made:Update",
                                             "maker:LateUpdate", "made:LateUpdate"}));
    ASSERT_NE(made, nullptr);
}

TEST_F(FrameStepsTest, DisabledBeforeItsFirstFrameStartsWhenTurnedOn) {
    Stepper* late = Make("late");
    late->SetEnabled(false);
    driver.Frame();
    EXPECT_TRUE(log.empty());
    late->SetEnabled(true);
    driver.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

}  // namespace
