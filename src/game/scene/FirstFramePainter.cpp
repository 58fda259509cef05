#include "game/scene/FirstFramePainter.h"

#include <set>

#include "game/scene/GameScene.h"
#include "platform/engine/ui/Image.h"

using namespace platform;

std::vector<std::shared_ptr<const Texture>> FirstFramePainter::FirstPictures(
    const GameScene& scene) {
    std::vector<std::shared_ptr<const Texture>> out;
    std::set<const Texture*> seen;
    const auto add = [&](const SpritePtr& sprite) {
        if (!sprite || !sprite->texture() || !seen.insert(sprite->texture().get()).second) return;
        out.push_back(sprite->texture());
    };
    add(scene.art.background);
    if (const GameObject* home = scene.homeScreen.get()) {
        for (const UI::Image* image : home->GetComponentsInChildren<UI::Image>())
            add(image->sprite());
    }
    // The board behind the home screen is hidden by its backdrop, so not drawn: it is painted
    // when a game first shows it.
    return out;
}

FirstFramePainter::FirstFramePainter(const GameScene& scene)
    : thread_([pictures = FirstPictures(scene)] {
          for (const auto& picture : pictures) picture->PaintAhead();
      }) {}

FirstFramePainter::~FirstFramePainter() {
    thread_.join();
}
