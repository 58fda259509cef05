/*
 * Runs SaveManager against a real temporary folder and compares the JSON it writes, byte for byte,
 * with what small owner components held. An owner registers and loads its section as it wakes; the
 * store gathers the sections on a pause, on teardown of the world, or after a change is announced.
 * StartRun replaces the world to stand for a new launch of the game. A file that a test wants
 * loaded must therefore be written before StartRun, and the owners added after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "common/framework/ComponentBase.h"
#include "common/framework/ISaveable.h"
#include "common/framework/SaveManager.h"
#include "common/framework/SaveSection.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/services/DataFolder.h"
#include "platform/services/LogCapture.h"
#include "platform/services/TempFolder.h"

using namespace Quillon::Common;
using platform::LogLevel;

namespace {

// A saveable with one integer, one flag and a list, restored the way every owner does it.
struct Owner : ComponentBase, ISaveable {
    explicit Owner(std::string id) : id(std::move(id)) {}
    std::string SaveId() const override { return id; }
    // An ordered_json keeps the order of insertion, so a section always reads count, on, list and
    // the tests can compare whole files as text.
    nlohmann::ordered_json Save() override {
        nlohmann::ordered_json section;
        section["count"] = count;
        section["on"] = on;
        section["list"] = list;
        return section;
    }
    // Loading happens while the component wakes, so tests can look at the fields as soon as
    // AddOwner returns. Without a section the defaults stay and loaded is false.
    void Awake() override {
        SaveManager* store = SaveManager::Instance();
        store->Register(*this);
        std::optional<nlohmann::json> section = store->LoadSave(*this);
        loaded = section.has_value();
        if (section) {
            // A section need not hold all three keys: one with only "count":2 still counts as
            // loaded and gives 2.
            count = static_cast<int>(SaveSection::Int(*section, "count"));
            on = SaveSection::Bool(*section, "on");
            list = SaveSection::Array(*section, "list");
        }
    }
    std::string id;
    int count = -1;  // a default that no file holds
    bool on = false;
    nlohmann::json list = nlohmann::json::array();
    bool loaded = false;
};

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, which lets callers poll for one that does not exist yet.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and the next line can rely on it.
    std::ofstream(path, std::ios::binary) << text;
}

class SaveStoreTest : public ::testing::Test {
  protected:
    SaveStoreTest() { platform::DataFolder::Set(folder.path()); }
    ~SaveStoreTest() override {
        // The world has to go before the data folder is cleared below. Left to the member
        // destructors, it would save after the folder setting was gone.
        world.reset();  // its teardown saves into the folder
        platform::DataFolder::Set({});
    }

    // A fresh run: the old world goes (and saves), a new one starts with a save manager.
    void StartRun() {
        // Assigning the new world directly would build it while the old one is still alive. The
        // reset makes the old run finish, with its save, first.
        world.reset();
        world = std::make_unique<platform::World>();
        world->CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    }
    Owner* AddOwner(const std::string& id, platform::Transform* parent = nullptr) {
        // The id serves both as the object's name and as the key of its section in the file.
        return world->CreateGameObject(id, parent)->AddComponent<Owner>(id);
    }
    std::filesystem::path SavePath() const { return folder / "save.json"; }

    platform::testing::TempFolder folder;
    platform::testing::LogCapture logs;
    std::unique_ptr<platform::World> world;
};

TEST_F(SaveStoreTest, NoSaveablesWriteAnEmptyObject) {
    StartRun();
    world->SendApplicationPause(true);
    // A pause writes before it returns, so the file can be read at once. With nothing registered
    // it still holds a valid, empty object.
    EXPECT_EQ(ReadFile(SavePath()), "{}");
    EXPECT_EQ(SaveManager::SaveFilePath(), folder.path().string() + "/save.json");
}

TEST_F(SaveStoreTest, SectionsAreWrittenCompactInRegistrationOrder) {
    StartRun();
    Owner* sound = AddOwner("sound_manager");
    Owner* game = AddOwner("game");
    sound->on = true;
    game->count = 12;
    // A plain json object sorts its keys, unlike the ordered section around it. That is why "best"
    // comes before "ts" in the expected text although it is given second.
    game->list = nlohmann::json::array({nlohmann::json{{"ts", 86400}, {"best", 7}}, 3});
    world->SendApplicationPause(true);
    EXPECT_EQ(ReadFile(SavePath()),
              R"({"sound_manager":{"count":-1,"on":true,"list":[]},)"
              R"("game":{"count":12,"on":false,"list":[{"best":7,"ts":86400},3]}})");
}

TEST_F(SaveStoreTest, FirstRunKeepsDefaultsAndFirstSaveCreatesTheFile) {
    StartRun();
    Owner* game = AddOwner("game");
    EXPECT_FALSE(game->loaded);
    EXPECT_EQ(game->count, -1);
    // Loading without a file must not create one.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    world->SendApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveStoreTest, MissingOrMalformedSectionKeepsDefaultsWhileOthersLoad) {
    // Three cases in one file: "game" is complete, "achievement" is a number instead of an object,
    // and "sound_manager" is absent.
    WriteFile(SavePath(), R"({"game":{"count":7,"on":true,"list":[1,2]},"achievement":5})");
    StartRun();
    Owner* game = AddOwner("game");
    Owner* sound = AddOwner("sound_manager");
    Owner* achievement = AddOwner("achievement");
    EXPECT_TRUE(game->loaded);
    EXPECT_EQ(game->count, 7);
    EXPECT_TRUE(game->on);
    EXPECT_EQ(game->list, nlohmann::json::array({1, 2}));
    EXPECT_FALSE(sound->loaded);
    EXPECT_EQ(sound->count, -1);
    EXPECT_FALSE(achievement->loaded);
    EXPECT_EQ(logs.Count(LogLevel::Warning, {"achievement", "not a JSON object"}), 1);
}

TEST_F(SaveStoreTest, FileIsReadOnceSoALateSaveableFindsTheSectionsOfTheStart) {
    WriteFile(SavePath(), R"({"game":{"count":1},"sound_manager":{"count":2}})");
    StartRun();
    AddOwner("game");
    WriteFile(SavePath(), R"({"sound_manager":{"count":99}})");  // not read again
    world->SendApplicationPause(true);                           // nor is what the run writes
    Owner* late = AddOwner("sound_manager");
    EXPECT_TRUE(late->loaded);
    // By now the file has been replaced by the test and then by the pause, which knew only "game".
    // The 2 can come only from what was read at the start.
    EXPECT_EQ(late->count, 2);
}

TEST_F(SaveStoreTest, PausingTwiceWritesTheSameAndResumingWritesNothing) {
    StartRun();
    AddOwner("game")->count = 5;
    world->SendApplicationPause(true);
    const std::string first = ReadFile(SavePath());
    world->SendApplicationPause(true);
    EXPECT_EQ(ReadFile(SavePath()), first);
    // With the file removed, any write during the resume or the three frames after it would bring
    // it back and be noticed.
    std::filesystem::remove(SavePath());
    world->SendApplicationPause(false);
    platform::HeadlessDriver(*world).RunFrames(3);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveStoreTest, RoundTripThroughTheFileAcrossRuns) {
    StartRun();
    // The owner's root is torn down before the store's: its section must still be written.
    platform::GameObject* early = world->CreateGameObject("Early");
    early->transform().SetAsFirstSibling();
    Owner* game = AddOwner("game", &early->transform());
    game->count = 42;
    game->on = true;
    game->list = nlohmann::json::array({4, 5, 6});
    StartRun();  // destroys the first world, which saves
    // The new world shares no objects with the old one, so these values can only have travelled
    // through the file.
    Owner* again = AddOwner("game");
    EXPECT_EQ(again->count, 42);
    EXPECT_TRUE(again->on);
    EXPECT_EQ(again->list, nlohmann::json::array({4, 5, 6}));
}

TEST_F(SaveStoreTest, FreedSaveableIsLeftOutOfLaterSaves) {
    StartRun();
    Owner* gone = AddOwner("gone");
    AddOwner("game")->count = 3;
    gone->gameObject().Destroy();
    platform::HeadlessDriver(*world).Frame();  // frees its memory
    world->SendApplicationPause(true);
    // "gone" registered first but has no section. The store must forget an owner before its memory
    // is freed, or this save would call into a dead object.
    EXPECT_EQ(ReadFile(SavePath()), R"({"game":{"count":3,"on":false,"list":[]}})");
}

TEST_F(SaveStoreTest, LogsTheSaveFilePathOnItsFirstFrameOnly) {
    StartRun();
    platform::HeadlessDriver(*world).RunFrames(3);
    EXPECT_EQ(logs.Count(LogLevel::Info, {"Save file path: " + SaveManager::SaveFilePath()}), 1);
}

// The file is written behind, on the writer's thread: waits for it are bounded by the real clock.
bool Eventually(const std::function<bool()>& done) {
    // The steady clock is not moved by changes to the system time. The condition is tested before
    // the deadline, so one that already holds returns true without sleeping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(SaveStoreTest, AChangedSectionIsWrittenAtTheEndOfItsFrameWithoutAPause) {
    StartRun();
    Owner* game = AddOwner("game");
    platform::HeadlessDriver driver(*world);
    driver.RunFrames(3);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing changed, nothing written";
    // The value is set before the change is announced, and the two announcements in one frame must
    // lead to the same content as a single one.
    game->count = 4;
    SaveManager::Instance()->SectionChanged();
    SaveManager::Instance()->SectionChanged();
    driver.Frame();
    // The write ends on another thread at an unknown time, so the content is polled. Until the
    // file exists, the comparison is simply with an empty string.
    EXPECT_TRUE(Eventually(
        [&] { return ReadFile(SavePath()) == R"({"game":{"count":4,"on":false,"list":[]}})"; }));
}

TEST_F(SaveStoreTest, WhatWaitsForTheStoreRunsOnlyOnceTheFileHoldsTheChange) {
    StartRun();
    Owner* achievement = AddOwner("achievement");
    platform::HeadlessDriver driver(*world);
    achievement->count = 1;
    std::string seen;
    // SectionChanged is not called here: StoreThen alone must get the new count written. The
    // callback reads the file itself, which captures what was on disk at the moment it ran.
    SaveManager::Instance()->StoreThen([&] { seen = ReadFile(SavePath()); });
    EXPECT_TRUE(seen.empty()) << "not at once";
    // Each round gives the store a frame and the writer's thread some real time. The limit allows
    // at least 10 s, 100000 rounds of 100 microseconds, before the test fails.
    for (int frame = 0; frame < 100000 && seen.empty(); ++frame) {
        driver.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_EQ(seen, R"({"achievement":{"count":1,"on":false,"list":[]}})");
}

TEST_F(SaveStoreTest, AFailedWriteIsLoggedOnceAndTriedAgainUntilItIsStored) {
    StartRun();
    Owner* game = AddOwner("game");
    // A folder where the file should be, made after the file was read: the rename over it fails.
    std::filesystem::create_directories(SavePath());
    // The file inside keeps the folder from being empty, so a plain remove cannot clear it out of
    // the way.
    WriteFile(SavePath() / "keep", "x");
    platform::HeadlessDriver driver(*world);
    game->count = 2;
    bool stored = false;
    SaveManager::Instance()->StoreThen([&] { stored = true; });
    EXPECT_FALSE(SaveManager::Instance()->Flush());
    driver.RunSeconds(3.5);  // three more tries, a second apart
    EXPECT_FALSE(SaveManager::Instance()->Flush());
    EXPECT_FALSE(stored) << "the change is not on disk";
    // Several attempts have failed by now, but only the first may log an error, or a lasting fault
    // would fill the log.
    EXPECT_EQ(logs.Count(LogLevel::Error, {"Cannot write the save file"}), 1);

    std::filesystem::remove_all(SavePath());
    // Just over the one second between tries, so another attempt falls due now that the path is
    // free.
    driver.RunSeconds(1.1);
    EXPECT_TRUE(SaveManager::Instance()->Flush());
    // The callback has been kept through all the failures and runs only after a write that
    // succeeded.
    EXPECT_TRUE(stored);
    EXPECT_EQ(ReadFile(SavePath()), R"({"game":{"count":2,"on":false,"list":[]}})");
    EXPECT_EQ(logs.Count(LogLevel::Info, {"save file is written again"}), 1);
}

struct UnusableFile {
    const char* name;
    std::string content;

    // GoogleTest prints the parameter of a failing case. Printing just the name keeps hundreds of
    // thousands of characters of content out of the output.
    friend void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }
};

class UnusableSaveFileTest : public SaveStoreTest,
                             public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableSaveFileTest, IsKeptBesideAsBadAndTheGameStartsFromDefaults) {
    const std::string bad = GetParam().content;
    WriteFile(SavePath(), bad);
    StartRun();
    Owner* game = AddOwner("game");
    EXPECT_FALSE(game->loaded);
    EXPECT_EQ(game->count, -1);
    // The copy exists before anything has been saved, so it was made while loading. Its bytes must
    // equal the original, so that nothing of the player's file is lost.
    EXPECT_EQ(ReadFile(folder / "save.json.bad"), bad);
    EXPECT_EQ(logs.Count(LogLevel::Warning, {"save.json.bad"}), 1);
    game->count = 8;
    world->SendApplicationPause(true);
    EXPECT_EQ(ReadFile(SavePath()), R"({"game":{"count":8,"on":false,"list":[]}})");
    // The new save must not touch the copy that was set aside.
    EXPECT_EQ(ReadFile(folder / "save.json.bad"), bad);
}

// "Array" and "Number" are valid JSON but not objects, and "Trailing" is a valid object followed
// by more text. "TooLong" would parse too, but its padding alone is kMaxFileBytes long, so the
// whole file is over the limit. The names become part of the test names and may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Contents, UnusableSaveFileTest,
    ::testing::Values(UnusableFile{"Empty", ""}, UnusableFile{"Cut", "{\"game\":{\"count\":"},
                      UnusableFile{"NotJson", "not json"}, UnusableFile{"Array", "[1,2]"},
                      UnusableFile{"Number", "42"},
                      UnusableFile{"Trailing", "{\"game\":{}} trailing"},
                      // Deep enough to overflow the stack of any recursive reader or copy.
                      UnusableFile{"TooDeep", "{\"game\":{\"count\":" + std::string(300000, '[') +
                                                  std::string(300000, ']') + "}}"},
                      UnusableFile{"TooLong", "{\"game\":{\"count\":1,\"x\":\"" +
                                                  std::string(SaveManager::kMaxFileBytes, ' ') +
                                                  "\"}}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
