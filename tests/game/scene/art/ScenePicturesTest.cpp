// The scene's pictures are painted when first shown, not when the scene is built, and each is
// painted at the size it declared when the layout was made from it.
#include <gtest/gtest.h>

#include <set>

#include "game/support/GameFixture.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"

namespace lattix::testing {
namespace {

class ScenePictures : public GameFixture {
  protected:
    // Every texture a sprite of the scene shows, active or not.
    std::set<const platform::Texture*> Textures() {
        std::set<const platform::Texture*> out;
        platform::World& world = session_->world();
        for (auto* image : world.FindObjectsOfType<platform::UI::Image>(true)) {
            if (image->sprite() && image->sprite()->texture())
                out.insert(image->sprite()->texture().get());
        }
        for (auto* renderer : world.FindObjectsOfType<platform::SpriteRenderer>(true)) {
            if (renderer->sprite() && renderer->sprite()->texture()) {
                out.insert(renderer->sprite()->texture().get());
            }
        }
        return out;
    }
};

TEST_F(ScenePictures, NothingIsPaintedHeadlessAndEachPictureHasItsDeclaredSize) {
    Launch();
    const auto textures = Textures();
    EXPECT_GT(textures.size(), 100u);
    for (const platform::Texture* texture : textures) {
        EXPECT_FALSE(texture->painted()) << texture->name() << " painted before anything showed it";
    }
    for (const platform::Texture* texture : textures) {
        const platform::Image& image = texture->image();
        EXPECT_EQ(image.width, texture->width()) << texture->name();
        EXPECT_EQ(image.height, texture->height()) << texture->name();
    }
}

}  // namespace
}  // namespace lattix::testing
