/*
 * Assembles the whole interface: a canvas with a scaled frame, three layers in it, the screen and
 * popup managers, and then every builder in turn. The builders share one InterfaceContext, through
 * which they find the layers and register what they make. Once they are done, the scene's own
 * context is given the managers the game talks to.
 */
#include "game/scene/ui/InterfaceScene.h"

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "game/modes/EffectManager.h"
#include "game/modes/NotifyPanel.h"
#include "game/scene/GameScene.h"
#include "game/scene/ui/AccessUi.h"
#include "game/scene/ui/AspectFrame.h"
#include "game/scene/ui/BoardPromptsUi.h"
#include "game/scene/ui/BombModeUi.h"
#include "game/scene/ui/BoostersUi.h"
#include "game/scene/ui/EffectsScene.h"
#include "game/scene/ui/GameOverHooks.h"
#include "game/scene/ui/GuideUi.h"
#include "game/scene/ui/HomeScreenUi.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/MenuPopupsUi.h"
#include "game/scene/ui/MetaUi.h"
#include "game/scene/ui/NoticeUi.h"
#include "game/scene/ui/PlayScreenUi.h"
#include "game/scene/ui/RescuePopupsUi.h"
#include "game/scene/ui/SdkUi.h"
#include "game/scene/ui/TimedModeUi.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"

using namespace platform;
using namespace Quillon::Common;

void InterfaceScene::Build(World& world, GameScene& scene) {
    GameObject* root = world.CreateUIObject("Interface");
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(kCanvasOrder);
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    // In this mode the canvas uses the factor set here as it stands. It must be set before
    // UpdateRootRect and before UiFactory is made, as both work from it.
    scaler->SetUiScaleMode(UI::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(
        AspectFrame::ScaleFor(platform::Screen::width(), platform::Screen::height()));
    canvas->UpdateRootRect();

    GameObject* frame = world.CreateUIObject("Frame", &root->transform());
    frame->AddComponent<AspectFrame>()->scaler = scaler;
    // Creation order gives the layering: screens lowest, popups over them, overlay on top.
    GameObject* screens = world.CreateUIObject("Screens", &frame->transform());
    screens->transform().StretchToParent();
    GameObject* popups = world.CreateUIObject("Popups", &frame->transform());
    popups->transform().StretchToParent();
    GameObject* overlay = world.CreateUIObject("Overlay", &frame->transform());
    overlay->transform().StretchToParent();

    GameObject* managers = world.CreateGameObject("InterfaceManagers");
    auto* screenManager = managers->AddComponent<ScreenManager>();
    auto* popupManager = managers->AddComponent<PopupManager>();

    // The factory and the context live only until Build returns, so a builder must not keep a
    // reference to either in a handler or component.
    UiFactory ui(world, ArtFactory(), scaler->scaleFactor());
    InterfaceContext context{ui,
                             scene,
                             &screens->transform(),
                             &popups->transform(),
                             &overlay->transform(),
                             *screenManager,
                             *popupManager};
    HomeScreenUi::Build(context);
    // Has to come before GuideUi, which asks the screen manager for the "play" screen.
    PlayScreenUi::Build(context);
    MenuPopupsUi::Build(context);
    RescuePopupsUi::Build(context);
    EffectsScene::Build(context);
    BoostersUi::Build(context);
    BoardPromptsUi::Build(context);
    TimedModeUi::Build(context);
    BombModeUi::Build(context);
    NoticeUi::Build(context);
    MetaUi::Build(context);
    GuideUi::Build(context);
    SdkUi::Build(context);
    AccessUi::Build(context, frame->transform());
    GameOverHooks::Install();
    scene.context.popups = popupManager;
    // Both instances are read after the builders have run, so components created by them are
    // found.
    scene.context.effects = EffectManager::Instance();
    scene.context.notices = NotifyPanel::Instance();
    // Empty entries are skipped, and the home id is set only if a screen with that id was really
    // registered.
    for (const auto& screen : screenManager->screens) {
        if (screen && screen->Id() == "menu") screenManager->homeScreenId = "menu";
    }
}
