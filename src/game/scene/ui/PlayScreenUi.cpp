/*
 * Assembles the in-game screen: a full-size root carrying the PlayScreen component, two corner
 * buttons, the current score and the best score. The number texts and the buttons are then handed
 * to the scene's GameManager, if there is one, and the finished screen joins the screen manager's
 * list. The button handlers look their managers up when pressed, so those need not exist while
 * this is built.
 */
#include "game/scene/ui/PlayScreenUi.h"

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayScreen.h"
#include "game/menus/SoundButton.h"
#include "game/scene/GameScene.h"
#include "game/scene/ui/InterfaceContext.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
// Side of a corner button. kCornerInset runs from the screen's edge to the button's centre, so the
// button's rim stays 96 - 60 = 36 units from the edge.
constexpr float kCornerButton = 120;
constexpr float kCornerInset = 96;

TransitionInfo Fade(float duration) {
    TransitionInfo info;
    info.animate = true;
    info.animationType = TransitionInfo::Type::Fade;
    info.animationDuration = duration;
    info.animationStyle = UIAnimation::Style::EaseOut;
    return info;
}

// Returns only the number's text, which Build hands to the GameManager; the caption needs no later
// access.
UI::Text* AddScore(UiFactory& ui, Transform* hud) {
    GameObject* caption = ui.Node(hud, "ScoreLabel", {0.5f, 1}, {0, -58}, {420, 48});
    ui.LocalizedLabel(caption, "Score", ui.theme().fontSmall, ui.theme().textSecondary);
    GameObject* score = ui.Node(hud, "CurrentScore", {0.5f, 1}, {0, -150}, {520, 128});
    UI::Text* text = ui.Label(score, "0", ui.theme().fontScore + 36, ui.theme().textPrimary);
    text->SetShadow(true, ui.theme().shadow, {0, -5});
    return text;
}

UI::Text* AddBest(UiFactory& ui, Transform* hud) {
    // Starts right of the home button: 96 + 60 + 26 = 182. The crown, 60 wide, is centred at 212
    // and ends at 242; the number begins at 250 and grows to the right.
    const float left = kCornerInset + kCornerButton * 0.5f + 26;
    GameObject* crown = ui.Node(hud, "BestCrown", {0, 1}, {left + 30, -kCornerInset + 2}, {60, 60});
    ui.Icon(crown, IconKind::Crown)->SetColor(ui.theme().textAccent);
    GameObject* best =
        ui.Node(hud, "BestScore", {0, 1}, {left + 68, -kCornerInset}, {220, 64}, {0, 0.5f});
    UI::Text* text =
        ui.Label(best, "0", ui.theme().fontBody + 4, ui.theme().textAccent, TextAnchor::MiddleLeft);
    text->SetShadow(true, ui.theme().shadow, {0, -3});
    return text;
}
}  // namespace

void PlayScreenUi::Build(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    // No backdrop: the world board drawn before the interface shows through, and touches that
    // hit no button reach it.
    GameObject* root = ui.Fill(context.screens, "PlayScreen");
    auto* screen = root->AddComponent<PlayScreen>();
    screen->id = "play";
    screen->showTransition = Fade(0.25f);
    screen->hideTransition = Fade(0.2f);
    Transform* hud = &root->transform();

    UI::Button* home =
        SoundButton::On(ui.IconButton(hud, "HudHomeButton", IconKind::Home, ButtonStyle::Round,
                                      {0, 1}, {kCornerInset, -kCornerInset}, kCornerButton));
    home->onClick.Subscribe([] {
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Home();
    });
    UI::Button* settings = SoundButton::On(
        ui.IconButton(hud, "HudSettingsButton", IconKind::Settings, ButtonStyle::Round, {1, 1},
                      {-kCornerInset, -kCornerInset}, kCornerButton));
    settings->onClick.Subscribe([] {
        if (PopupManager* popups = PopupManager::Instance()) popups->Show("settings");
    });

    UI::Text* best = AddBest(ui, hud);
    UI::Text* current = AddScore(ui, hud);
    // Without a GameManager the screen is still built and registered, but its texts and buttons
    // are handed to nobody.
    if (GameManager* gm = context.scene.gameManager.get()) {
        gm->bestScoreText = best;
        gm->currentScoreText = current;
        gm->buttonsInGame.emplace_back(home);
        gm->buttonsInGame.emplace_back(settings);
    }
    context.screenManager.screens.emplace_back(screen);
}
