/*
 * Brings the meta-game into the scene in one pass. The managers come first, then one set of
 * pictures is made and shared by the three popup builders, and last come the home buttons and the
 * touch marker. Achievements flow from table records into goal and reward components, which the
 * entries in the achievement manager's list refer to. The home buttons are not created here: they
 * are found by name, given their behaviour and switched on, so the home screen has to be built
 * earlier.
 */
#include "game/scene/ui/MetaUi.h"

#include <memory>
#include <string>

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "common/presentation/TouchVisualizer.h"
#include "game/menus/TestModeManager.h"
#include "game/meta/AchievementButton.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/AchievementTable.h"
#include "game/meta/BoosterReward.h"
#include "game/meta/CompleteGameGoal.h"
#include "game/meta/ProfileButton.h"
#include "game/meta/ReachHighScoreGoal.h"
#include "game/meta/ServerManager.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/AchievementsUi.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/MetaArt.h"
#include "game/scene/ui/ProfileUi.h"
#include "game/scene/ui/RankUi.h"
#include "platform/engine/Painter.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
// Looks the manager up at each press, so the click handlers hold no pointer to it; with no manager
// the press does nothing.
void ShowPopup(const std::string& id) {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(id);
}
}  // namespace

void MetaUi::Build(InterfaceContext& context) {
    BuildManagers(context);
    const std::shared_ptr<MetaArt> art = MetaArt::Make(context.ui);
    AchievementsUi::Build(context, art);
    ProfileUi::Build(context, art);
    RankUi::Build(context, art);
    BuildHomeButtons(context);
    BuildTouchMarker(context);
}

// Needs a current World. Each table record becomes a small tree: id 3 gives Achievement_3 with the
// children Goal and Reward. The Achievement itself is a shared object, not a component, and ties
// the two together.
void MetaUi::BuildManagers(InterfaceContext& /*context*/) {
    World& world = *World::Current();
    GameObject* root = world.CreateGameObject("MetaManagers");
    GameObject* holder = world.CreateGameObject("AchievementManager", &root->transform());
    // Filled while inactive: the manager loads the claimed flags onto the list in its creation
    // step.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<AchievementManager>();
    for (const AchievementRecord& record : AchievementTable::Load()) {
        GameObject* entry = world.CreateGameObject("Achievement_" + std::to_string(record.id),
                                                   &holder->transform());
        auto achievement = std::make_shared<Achievement>();
        achievement->id = record.id;
        GameObject* goalObject = world.CreateGameObject("Goal", &entry->transform());
        // The threshold is a number of games here and a score in the other branch. Any kind but
        // CompleteGame lands in that branch, so a further kind needs a case of its own.
        if (record.goalKind == AchievementRecord::GoalKind::CompleteGame) {
            goalObject->AddComponent<CompleteGameGoal>()->gameCount = record.threshold;
            achievement->goal = goalObject->GetComponent<CompleteGameGoal>();
        } else {
            goalObject->AddComponent<ReachHighScoreGoal>()->score = record.threshold;
            achievement->goal = goalObject->GetComponent<ReachHighScoreGoal>();
        }
        auto* reward =
            world.CreateGameObject("Reward", &entry->transform())->AddComponent<BoosterReward>();
        // Cast with no range check: the numbers in the table must be those of BoosterType's
        // enumerators.
        reward->boosterType = static_cast<BoosterManager::BoosterType>(record.boosterType);
        reward->num = record.boosterCount;
        achievement->reward = reward;
        manager->achievements.push_back(std::move(achievement));
    }
    // Must stay after the loop: an entry added later would miss that creation step.
    holder->SetActive(true);
    world.CreateGameObject("ServerManager", &root->transform())->AddComponent<ServerManager>();
    world.CreateGameObject("TestModeManager", &root->transform())->AddComponent<TestModeManager>();
}

// The two buttons are handled separately, so a missing one does not stop the other; without the
// menu screen both are left as they were.
void MetaUi::BuildHomeButtons(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    Quillon::Common::Screen* menu = context.screenManager.GetScreenById("menu");
    if (!menu) {
        platform::Log::Warning("[MetaUi] No home screen: the trophy and chart buttons stay hidden");
        return;
    }
    if (GameObject* trophy = UiFactory::FindByName(menu->transform(), "AchievementButton")) {
        auto* button = trophy->AddComponent<AchievementButton>();
        // The badge scales with the trophy: on one 100 units wide it is 42 across, set 10 units in
        // from the top right corner, with a font size of 24.
        const float size = trophy->transform().sizeDelta().x;
        GameObject* badge = ui.Node(&trophy->transform(), "Badge", {1, 1},
                                    {-size * 0.1f, -size * 0.1f}, {size * 0.42f, size * 0.42f});
        // Captured by value below, because the painter may run after this function has returned.
        const int badgePx = ui.Pixels(size * 0.42f);
        ui.Picture(badge, ui.Sprite("achievement_badge", badgePx, badgePx,
                                    [badgePx](const ArtFactory& a) { return a.Badge(badgePx); }))
            ->SetRaycastTarget(false);
        button->numberText = ui.Label(ui.Fill(&badge->transform(), "Number"), "0",
                                      static_cast<int>(size * 0.24f), ui.theme().textPrimary);
        button->numberImage = badge;
        badge->SetActive(false);
        if (auto* press = trophy->GetComponent<UI::Button>())
            press->onClick.Subscribe([] { ShowPopup("achievement"); });
        trophy->SetActive(
            true);  // its creation step subscribes; its first frame decides whether it shows
    }
    if (GameObject* chart = UiFactory::FindByName(menu->transform(), "ProfileButton")) {
        chart->AddComponent<ProfileButton>();
        if (auto* press = chart->GetComponent<UI::Button>())
            press->onClick.Subscribe([] { ShowPopup("profile"); });
        chart->SetActive(true);
    }
}

void MetaUi::BuildTouchMarker(InterfaceContext& context) {
    World& world = *World::Current();
    GameObject* holder = world.CreateGameObject("TouchVisualizer");
    GameObject* marker = world.CreateGameObject("TouchMarker", &holder->transform());
    const int px = context.ui.Pixels(150);
    // With px at 150 the faint disc has radius 74, a pixel short of the picture's edge, and the
    // brighter ring gets radius 63 and width 12.
    const auto paint = [px] {
        Image picture(px, px);
        Painter p(picture);
        const float s = static_cast<float>(px);
        p.FillCircle({s / 2, s / 2}, s / 2 - 1, Color(1, 1, 1, 0.28f));
        p.FillRing({s / 2, s / 2}, s * 0.42f, s * 0.08f, Color(1, 1, 1, 0.9f));
        return picture;
    };
    // About a board cell across.
    auto sprite = PaintedSprite("touch_marker", px, px, static_cast<float>(px) / 0.9f, paint);
    // The renderer sits on the child and the visualizer on the parent, so switching the holder off
    // below covers both.
    auto* renderer = marker->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(1000);
    auto* visualizer = holder->AddComponent<TouchVisualizer>();
    visualizer->touchSpriteRenderer = renderer;
    holder->SetActive(false);  // shown by the test mode only
}
