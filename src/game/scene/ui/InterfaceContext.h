#pragma once
#include "game/scene/ui/UiFactory.h"
#include "platform/engine/Ref.h"

struct GameScene;
namespace Quillon::Common {
class PopupManager;
class ScreenManager;
}  // namespace Quillon::Common

// What the interface builders share: the factory, the layers they put their screens and popups
// on, the two managers they register with, and the scene around them.
struct InterfaceContext {
    UiFactory& ui;
    GameScene& scene;
    platform::Transform* screens;  // the portrait frame; screens stretch over it
    platform::Transform* popups;   // above the screens; popups stretch over it
    platform::Transform* overlay;  // above the popups: notices, touch markers
    Quillon::Common::ScreenManager& screenManager;
    Quillon::Common::PopupManager& popupManager;
};
