#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/GameScene.h"
#include "platform/engine/World.h"

// One run of the game: the process-wide services pointed at a data folder, a world and the scene
// built into it. Destroying it ends the run as closing the app would (quit, saves written).
class GameSession {
public:
    struct Options {
        std::filesystem::path dataDir;  // empty: the default data folder
        uint64_t seed = 1;
        int screenWidth = 540;
        int screenHeight = 960;
        bool withSound = true;
        std::vector<std::string> settingOverrides;  // KEY=VALUE
        // No outside service is asked (configurations, location check); no consent question.
        bool offline = false;
    };

    // The settings that keep a run off the network.
    static std::vector<std::string> OfflineSettings();

    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::World& world() { return *world_; }
    GameScene& scene() { return *scene_; }
    const Options& options() const { return options_; }

    // Quit as the platform reports it: the application is told, saves are written.
    void Quit();

private:
    Options options_;
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<GameScene> scene_;
    bool quit_ = false;
};
