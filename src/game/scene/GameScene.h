#pragma once
#include <cstdint>
#include <memory>

#include "game/flow/GameContext.h"
#include "game/rules/PieceCatalog.h"
#include "game/scene/SceneArt.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

class AccessibilityManager;
class BoardContainer;
class GameManager;
class GameReview;
class GhostLine;
class PieceManager;
class PlayManager;
namespace platform {
class Camera;
}

// The authored scene, in code: managers, camera, board, tray, piece templates, interface.
struct GameScene {
    platform::Ref<platform::Camera> camera;
    platform::Ref<BoardContainer> board;
    platform::Ref<GameManager> gameManager;
    platform::Ref<PlayManager> playManager;
    platform::Ref<PieceManager> pieceManager;
    platform::Ref<AccessibilityManager> access;
    platform::Ref<GhostLine> ghostLine;
    platform::Ref<GameReview> review;  // the solver's work on games and moves, off the frame
    platform::Ref<platform::GameObject> homeScreen;  // what the first frame shows
    SceneArt art;
    rules::PieceCatalog catalog;  // the pieces the rules deal; lives as long as the scene
    GameContext context;          // what the game's components work with; outlives the world

    struct Options {
        float sizeCamera = 5;  // the camera fit's base size for a board of one-unit cells
        bool withSound = true;
        uint64_t seed = 1;  // the session's seed: the game's random stream comes from it
    };
    // Builds everything into the current world; the first frames then start the managers.
    static std::unique_ptr<GameScene> Build(platform::World& world, Options options);
};
