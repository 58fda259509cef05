// One save of a realistic save.json: the four sections of the game, with a year of daily play
// records, written on the caller's thread as a reference beside what the save store's hand-off
// to its writer thread costs the caller. The folder is on the working folder's disk, since the
// write syncs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/framework/ComponentBase.h"
#include "common/framework/ISaveable.h"
#include "common/framework/SaveManager.h"
#include "common/presentation/Utilities.h"
#include "platform/engine/World.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"

#include "support/BenchFolder.h"

namespace {

using bench::BenchFolder;

struct Section : Quillon::Common::ComponentBase, Quillon::Common::ISaveable {
    Section(std::string id, nlohmann::ordered_json content)
        : id(std::move(id)), content(std::move(content)) {}
    std::string SaveId() const override { return id; }
    nlohmann::ordered_json Save() override { return content; }
    std::string id;
    nlohmann::ordered_json content;
};

nlohmann::ordered_json GameSection() {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (int day = 0; day < 365; ++day) {
        nlohmann::ordered_json record;
        record["ts"] = (19000 + day) * 86400;
        record["best"] = 1000 + day * 37 % 5000;
        records.push_back(record);
    }
    nlohmann::ordered_json game;
    game["game_count"] = 1234;
    game["play_records"] = records;
    return game;
}

nlohmann::ordered_json AchievementSection() {
    nlohmann::ordered_json claimed = nlohmann::ordered_json::array();
    for (int id = 0; id < 30; ++id) claimed.push_back(id);
    return {{"claimed", claimed}};
}

struct SaveScene {
    explicit SaveScene(const std::filesystem::path& folder) {
        platform::DataFolder::Set(folder);
        store = world.CreateGameObject("SaveManager")->AddComponent<Quillon::Common::SaveManager>();
        Add("game", GameSection());
        Add("achievement", AchievementSection());
        Add("localization_manager", {{"language", 3}});
        Add("sound_manager", {{"is_music_on", true}, {"is_sound_effects_on", false}});
    }
    ~SaveScene() { platform::DataFolder::Set({}); }
    void Add(const std::string& id, nlohmann::ordered_json content) {
        auto* s = world.CreateGameObject(id)->AddComponent<Section>(id, std::move(content));
        store->Register(*s);
    }
    platform::World world;  // destroyed (and saved once more) before the folder is reset
    Quillon::Common::SaveManager* store = nullptr;
};

// The reference: the whole file written and synced on the calling thread, as the main thread
// did before the writes went behind.
void BM_SaveFileWriteOnTheCaller(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    BenchFolder folder;
    SaveScene scene(folder.path());
    nlohmann::ordered_json document;
    for (auto* saveable : scene.store->Saveables()) document[saveable->SaveId()] = saveable->Save();
    const std::string path = Quillon::Common::SaveManager::SaveFilePath();
    for (auto _ : state) {
        platform::AtomicFile::Write(path,
                                    Quillon::Common::Utilities::ConvertToJsonString(document));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SaveFileWriteOnTheCaller)->Unit(benchmark::kMicrosecond);

// What a save costs the main thread now: the text is built and handed to the writer thread,
// which writes the latest one it holds.
void BM_SaveHandedToTheWriter(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    BenchFolder folder;
    SaveScene scene(folder.path());
    for (auto _ : state) scene.store->Save();
    scene.store->Flush();
}
BENCHMARK(BM_SaveHandedToTheWriter)->Unit(benchmark::kMicrosecond);

// The text alone, without the file: what the main thread spends before the disk.
void BM_SaveTextBuild(benchmark::State& state) {
    nlohmann::ordered_json document;
    document["game"] = GameSection();
    document["achievement"] = AchievementSection();
    document["localization_manager"] = {{"language", 3}};
    document["sound_manager"] = {{"is_music_on", true}, {"is_sound_effects_on", false}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quillon::Common::Utilities::ConvertToJsonString(document));
    }
}
BENCHMARK(BM_SaveTextBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
