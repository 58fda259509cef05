// What the play screen keeps looking right through: a window resized after start, and a turned
// piece in the tray.
#include <cmath>

#include "game/board/BlockObj.h"
#include "game/flow/BackgroundCover.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"

using lattix::testing::GameFixture;

namespace {

class PlayScreenLookTest : public GameFixture {};

struct Resize {
    int width, height;
};

TEST_F(PlayScreenLookTest, TheBackdropCoversTheWholeViewAfterTheWindowIsResized) {
    SkipTutorial();
    Launch();
    Start();
    auto* cover = platform::World::Current()->FindObjectOfType<BackgroundCover>();
    ASSERT_NE(cover, nullptr);
    auto* picture = cover->gameObject().GetComponent<platform::SpriteRenderer>();
    // One very wide, one very tall and one ordinary landscape view, so covering the width alone or
    // the height alone would leave a gap in one of them.
    for (const Resize size : {Resize{1280, 480}, Resize{270, 900}, Resize{1920, 1080}}) {
        platform::Screen::SetSize(size.width, size.height);
        Frames(3);
        const platform::Camera& camera = *platform::Camera::main();
        // Viewport corners 0,0 and 1,1 give the world rectangle the camera sees; the picture's
        // edges must lie on or outside it, within 1e-3 for float error.
        const platform::Vector3 low = camera.ViewportToWorldPoint({0, 0, 0});
        const platform::Vector3 high = camera.ViewportToWorldPoint({1, 1, 0});
        const platform::Vector3 at = cover->transform().position();
        // Half the sprite's size after scaling. The x scale is used for both axes, so this holds
        // for a backdrop scaled evenly.
        const platform::Vector2 half =
            picture->sprite()->bounds() * (cover->transform().localScale().x / 2);
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_LE(at.x - half.x, low.x + 1e-3f);
        EXPECT_GE(at.x + half.x, high.x - 1e-3f);
        EXPECT_LE(at.y - half.y, low.y + 1e-3f);
        EXPECT_GE(at.y + half.y, high.y - 1e-3f);
    }
}

TEST_F(PlayScreenLookTest, ATurnedPieceKeepsItsBlocksUpright) {
    SkipTutorial();
    Launch();
    Start();
    Change([](rules::GameState& s) {
        // The second number of a slot is its turn: slots 0 and 1 are turned and slot 2 is not,
        // which is why the loop below visits just the first two.
        s.position.tray = {rules::Slot{11, 1}, rules::Slot{3, 3}, rules::Slot{0, 0}};
    });
    Frames(2);
    for (int slot : {0, 1}) {
        Piece& piece = *Dealer().GetPiecesInGame()[static_cast<size_t>(slot)].get();
        // The remainder folds an angle into -180 to 180, so 270 becomes -90 and a full 360 becomes
        // 0. For the blocks, 359.995 counts as -0.005 and passes as upright.
        EXPECT_NE(std::remainder(piece.transform().rotationZ(), 360.f), 0.f)
            << "the piece is turned";
        for (const auto& block : piece.blockObjs) {
            EXPECT_NEAR(std::remainder(block->transform().rotationZ(), 360.f), 0.f, 0.01f)
                << "its light from the top";
        }
    }
}

}  // namespace
