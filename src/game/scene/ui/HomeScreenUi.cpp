#include "game/scene/ui/HomeScreenUi.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/framework/AdjustRectForSafeArea.h"
#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "game/board/BoardContainer.h"
#include "game/flow/GameManager.h"
#include "game/menus/IdleMotion.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/ModeIntroPopup.h"
#include "game/menus/ModeLabel.h"
#include "game/menus/MoreGamesButton.h"
#include "game/menus/SoundButton.h"
#include "game/menus/TitleLogo.h"
#include "game/menus/WindowCover.h"
#include "game/scene/GameScene.h"
#include "game/scene/ui/FitToFrame.h"
#include "game/scene/ui/InterfaceContext.h"
#include "platform/engine/Screen.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
constexpr const char* kTitle = "LATTIX";
constexpr float kLogoBlock = 35;  // reference units per block of the title
constexpr float kCornerButton = 132;
constexpr float kCornerInset = 106;
constexpr Vector2 kBestSize{440, 136};
constexpr Vector2 kPlaySize{620, 210};
constexpr Vector2 kModeSize{760, 176};
// The stack of logo, best score and buttons is laid out for a frame this tall and scaled with the
// frame's height: down in a landscape window, up (a little) on a tall phone.
constexpr Vector2 kStack{1080, 1920};
constexpr float kStackGrowth = 1.15f;
// The logo's width with a little room: a tall phone is not wider than the reference.
constexpr float kStackWidth = 1040;

// Every button clicks, and its label shrinks to fit longer translations.
UI::Button* WithSound(UI::Button* button) {
    button->gameObject().AddComponent<SoundButton>();
    UiFactory::FitLabel(button);
    return button;
}

void OpenPopup(const std::string& id) {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(id);
}

TransitionInfo Fade(float duration) {
    TransitionInfo info;
    info.animate = true;
    info.animationType = TransitionInfo::Type::Fade;
    info.animationDuration = duration;
    info.animationStyle = UIAnimation::Style::EaseOut;
    return info;
}

void AddBackground(UiFactory& ui, const SceneArt& art, Transform* screen) {
    GameObject* bg = ui.Node(screen, "Background", {0.5f, 0.5f}, {0, 0}, {100, 100});
    bg->AddComponent<WindowCover>();
    const int w = std::max(8, platform::Screen::width()),
              h = std::max(8, platform::Screen::height());
    // Touches beside the buttons pass through: behind the home screen the board is hidden and
    // the tray empty, so nothing there takes them.
    // The world's background is the same picture: one painting serves both.
    const bool same = art.background && art.background->texture() &&
                      art.background->texture()->width() == w &&
                      art.background->texture()->height() == h;
    SpritePtr sprite =
        same ? Sprite::Create(art.background->texture(), {0.5f, 0.5f}, 100.f * ui.scaleFactor())
             : ui.Sprite("menu_background", w, h,
                         [w, h](const ArtFactory& a) { return a.Background(w, h); });
    ui.Picture(bg, std::move(sprite))->SetRaycastTarget(false);
}

// A few blocks drifting near the edges, behind everything else.
void AddFloatingBlocks(UiFactory& ui, Transform* parent) {
    struct Float {
        Vector2 anchor;
        float size, angle;
        int color;
    };
    static constexpr std::array<Float, 8> kBlocks = {{
        {{0.36f, 0.95f}, 60, -14, 2},
        {{0.91f, 0.86f}, 72, 18, 0},
        {{0.08f, 0.63f}, 80, 10, 3},
        {{0.93f, 0.56f}, 104, -8, 4},
        {{0.06f, 0.40f}, 66, 22, 5},
        {{0.12f, 0.16f}, 116, 16, 1},
        {{0.89f, 0.24f}, 84, -20, 6},
        {{0.62f, 0.07f}, 64, 8, 7},
    }};
    for (size_t i = 0; i < kBlocks.size(); ++i) {
        const Float& f = kBlocks[i];
        GameObject* node = ui.Node(parent, "FloatingBlock", f.anchor, {0, 0}, {f.size, f.size});
        const Color color = ui.theme().BlockColor(f.color);
        const int px = ui.Pixels(f.size);
        ui.Picture(node,
                   ui.Sprite("menu_block_" + std::to_string(i), px, px,
                             [color, px](const ArtFactory& a) { return a.Block(color, px); }),
                   Color(1, 1, 1, 0.42f))
            ->SetRaycastTarget(false);
        node->transform().SetLocalEulerAngles({0, 0, f.angle});
        auto* motion = node->AddComponent<IdleMotion>();
        motion->period = 3.2f + 0.45f * static_cast<float>(i % 3);
        motion->phase = 0.17f * static_cast<float>(i);
        motion->bob = 14;
        motion->sway = 6;
    }
}

void AddTitle(UiFactory& ui, Transform* parent) {
    const std::string word = kTitle;
    const float wordWidth = TitleLogo::WordColumns(word) * kLogoBlock;
    GameObject* logo =
        ui.Node(parent, "Logo", {0.5f, 0.77f}, {0, 0}, {wordWidth, TitleLogo::kRows * kLogoBlock});
    const int px = ui.Pixels(kLogoBlock);
    const float pad = static_cast<float>(TitleLogo::ShadowPad(px)) / ui.scaleFactor();
    float cursor = -wordWidth / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const float width = TitleLogo::Columns(c) * kLogoBlock;
        const Vector2 size{width + 2 * pad, TitleLogo::kRows * kLogoBlock + 2 * pad};
        GameObject* letter = ui.Node(&logo->transform(), std::string("Letter") + c, {0.5f, 0.5f},
                                     {cursor + width / 2, 0}, size);
        const Color color = ui.theme().BlockColor(static_cast<int>(i));
        const int padPx = TitleLogo::ShadowPad(px);
        ui.Picture(letter, ui.Sprite(std::string("logo_") + std::to_string(i),
                                     TitleLogo::Columns(c) * px + 2 * padPx,
                                     TitleLogo::kRows * px + 2 * padPx,
                                     [c, color, px](const ArtFactory& a) {
                                         return TitleLogo::Letter(a, c, color, px);
                                     }))
            ->SetRaycastTarget(false);
        auto* motion = letter->AddComponent<IdleMotion>();
        motion->period = 2.6f;
        motion->phase = -0.09f * static_cast<float>(i);
        motion->bob = 9;
        cursor += width + kLogoBlock;
    }
    GameObject* subtitle =
        ui.Node(&logo->transform(), "Subtitle", {0.5f, 0}, {0, -58}, {wordWidth, 64});
    UI::Text* text =
        ui.LocalizedLabel(subtitle, "Block Puzzle", ui.theme().fontBody, ui.theme().textSecondary);
    text->SetShadow(true, ui.theme().shadow, {0, -2});
}

UI::Text* AddBestScore(UiFactory& ui, Transform* parent) {
    GameObject* panel = ui.Node(parent, "BestPanel", {0.5f, 0.58f}, {0, 0}, kBestSize);
    const int w = ui.Pixels(kBestSize.x), h = ui.Pixels(kBestSize.y);
    ui.Picture(panel,
               ui.Sprite("menu_best_panel", w, h,
                         [w, h](const ArtFactory& a) { return a.ProgressTrack(w, h); }),
               Color(1, 1, 1, 0.85f))
        ->SetRaycastTarget(false);
    GameObject* crown = ui.Node(&panel->transform(), "Crown", {0, 0.5f}, {84, 4}, {92, 92});
    ui.Icon(crown, IconKind::Crown)->SetColor(ui.theme().textAccent);
    // The words share the room right of the crown, centred in it.
    const float left = 140, width = kBestSize.x - left - 30;
    GameObject* label =
        ui.Node(&panel->transform(), "BestLabel", {0, 0.5f}, {left, 32}, {width, 44}, {0, 0.5f});
    ui.LocalizedLabel(label, "Best", ui.theme().fontSmall, ui.theme().textSecondary);
    GameObject* score =
        ui.Node(&panel->transform(), "BestScore", {0, 0.5f}, {left, -18}, {width, 76}, {0, 0.5f});
    UI::Text* text = ui.Label(score, "0", ui.theme().fontHeading + 8, ui.theme().textAccent);
    text->SetShadow(true, ui.theme().shadow, {0, -3});
    return text;
}

// The selected mode, on a card like those of the mode selection: its icon, name and line, with a
// point downwards that says a tap opens the choice.
void AddModeButton(UiFactory& ui, Transform* parent);

UI::Button* AddPlayButton(UiFactory& ui, Transform* parent) {
    // The pulse sits on a holder so that it never fights the press feedback of the button.
    GameObject* holder = ui.Node(parent, "PlayHolder", {0.5f, 0.435f}, {0, 0}, kPlaySize);
    auto* pulse = holder->AddComponent<IdleMotion>();
    pulse->period = 1.6f;
    pulse->breathe = 0.045f;
    UI::Button* play =
        ui.LocalizedTextButton(&holder->transform(), "PlayButton", "Play", ButtonStyle::Primary,
                               {0.5f, 0.5f}, {0, 0}, kPlaySize, IconKind::Play);
    if (auto* label = play->GetComponentInChildren<UI::Text>()) {
        label->SetFontSize(ui.theme().fontTitle - 8);
        label->SetShadow(true, ui.theme().shadow, {0, -4});
    }
    return WithSound(play);
}

void AddModeButton(UiFactory& ui, Transform* parent) {
    GameObject* node = ui.Node(parent, "ModeButton", {0.5f, 0.295f}, {0, 0}, kModeSize);
    const int w = ui.Pixels(kModeSize.x), h = ui.Pixels(kModeSize.y);
    UI::Image* face =
        ui.Picture(node, ui.Sprite("mode_card_home", w, h, [w, h](const ArtFactory& a) {
            return a.Button(ButtonStyle::Secondary, w, h);
        }));
    const float lip = kModeSize.y * 0.06f;  // the face sits above the button's lip
    GameObject* iconNode = ui.Node(&node->transform(), "Icon", {0, 0.5f}, {90, lip}, {96, 96});
    UI::Image* icon = ui.Icon(iconNode, IconKind::Blocks);
    GameObject* title =
        ui.Node(&node->transform(), "Title", {0, 0.5f}, {160, lip + 28}, {470, 60}, {0, 0.5f});
    UI::Text* name = UiFactory::BestFit(ui.Label(title, "Classic Mode", ui.theme().fontHeading - 12,
                                                 ui.theme().textPrimary, TextAnchor::MiddleLeft),
                                        24);
    name->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    name->SetShadow(true, ui.theme().shadow, {0, -3});
    GameObject* line = ui.Node(&node->transform(), "Description", {0, 0.5f}, {160, lip - 28},
                               {470, 48}, {0, 0.5f});
    UI::Text* description =
        UiFactory::BestFit(ui.Label(line, "", ui.theme().fontSmall - 4, Color(1, 1, 1, 0.88f),
                                    TextAnchor::MiddleLeft, false),
                           16);
    description->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    ui.Icon(ui.Node(&node->transform(), "Chevron", {1, 0.5f}, {-70, lip}, {56, 56}),
            IconKind::Chevron);

    auto* button = node->AddComponent<UI::Button>();
    button->SetTransition(UI::Transition::Scale);
    button->SetTargetGraphic(face);
    node->AddComponent<SoundButton>();
    button->onClick.Subscribe([] { OpenPopup("select_mode"); });
    auto* label = node->AddComponent<ModeLabel>();
    label->nameText = name;
    label->descriptionText = description;
    label->icon = icon;
    const int px = ui.Pixels(96);
    const std::array<IconKind, 4> kinds = {IconKind::Blocks, IconKind::Clock, IconKind::Bomb, IconKind::Calendar};
    for (size_t i = 0; i < kinds.size(); ++i) {
        const IconKind kind = kinds[i];
        label->icons[i] = ui.Sprite(
            std::string("mode_icon_") + std::to_string(i), px, px,
            [kind, px](const ArtFactory&) { return ArtFactory::IconWithShadow(kind, px); });
    }
}

void AddCornerButtons(UiFactory& ui, Transform* parent) {
    UI::Button* settings =
        WithSound(ui.IconButton(parent, "SettingsButton", IconKind::Settings, ButtonStyle::Round,
                                {0, 1}, {kCornerInset, -kCornerInset}, kCornerButton));
    settings->onClick.Subscribe([] { OpenPopup("settings"); });

    UI::Button* more =
        WithSound(ui.IconButton(parent, "MoreGamesButton", IconKind::MoreGames, ButtonStyle::Round,
                                {1, 1}, {-kCornerInset, -kCornerInset}, kCornerButton));
    more->gameObject().AddComponent<MoreGamesButton>();

    // Their screens come later; the buttons keep their places meanwhile.
    UI::Button* achievements =
        WithSound(ui.IconButton(parent, "AchievementButton", IconKind::Trophy, ButtonStyle::Round,
                                {0, 0}, {kCornerInset, kCornerInset}, kCornerButton));
    achievements->gameObject().SetActive(false);
    UI::Button* profile =
        WithSound(ui.IconButton(parent, "ProfileButton", IconKind::Chart, ButtonStyle::Round,
                                {1, 0}, {-kCornerInset, kCornerInset}, kCornerButton));
    profile->gameObject().SetActive(false);
}
}  // namespace

void HomeScreenUi::Build(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    GameObject* root = ui.Fill(context.screens, "MenuScreen");
    context.scene.homeScreen = root;
    auto* menu = root->AddComponent<MenuScreen>();
    menu->id = "menu";
    menu->showTransition = Fade(0.25f);
    menu->hideTransition = Fade(0.25f);
    if (context.scene.board)
        menu->boardPlaying.emplace_back(&context.scene.board->transform().root()->gameObject());

    AddBackground(ui, context.scene.art, &root->transform());
    // The screen keeps the whole window; its controls stay clear of cut-outs and rounded corners.
    GameObject* safe = ui.Fill(&root->transform(), "SafeArea");
    safe->AddComponent<AdjustRectForSafeArea>();
    AddFloatingBlocks(ui, &safe->transform());
    GameObject* fit = ui.Fill(&safe->transform(), "StackFit");
    auto* scale = fit->AddComponent<FitToFrame>();
    scale->extent = {kStackWidth, kStack.y};
    scale->margin = 0;
    scale->maxScale = kStackGrowth;
    // The stack's content (logo to mode card) runs from +610 to -482 around the centre; it is not
    // lowered further, so that the mode card stays clear of the tray the game deals into while
    // the home screen fades out.
    GameObject* stack = ui.Node(&fit->transform(), "Stack", {0.5f, 0.5f}, {0, 0}, kStack);
    scale->stretch = &stack->transform();
    AddTitle(ui, &stack->transform());
    menu->bestScoreText = AddBestScore(ui, &stack->transform());
    UI::Button* play = AddPlayButton(ui, &stack->transform());
    Ref<MenuScreen> screen(menu);
    play->onClick.Subscribe([screen] {
        if (!screen) return;
        // The timed and bomb modes say their rule before their first game.
        const GameMode mode =
            GameManager::Instance() ? GameManager::Instance()->GetGameMode() : GameMode::CLASSIC;
        if (!ModeIntroPopup::OfferBeforePlay(mode, [screen] {
                if (screen) screen->OnEventPlay();
            })) {
            screen->OnEventPlay();
        }
    });
    AddModeButton(ui, &stack->transform());
    AddCornerButtons(ui, &safe->transform());
    context.screenManager.screens.emplace_back(menu);
}
