/*
 * Builds the home screen once, as a tree of nodes under the screens layer, and registers it with
 * the screen manager. Build makes the root and its MenuScreen, then calls one helper per part;
 * sizes and places come from HomeLayout's defaults, which each helper reads from its own copy, so
 * a change made to one copy would not reach the others. The parts that change later, the best
 * score and the mode card's texts and icon, are handed to MenuScreen and ModeLabel. Click handlers
 * look up the managers when pressed, so the popups they open may be built after this screen.
 */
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
#include "game/scene/ui/HomeLayout.h"
#include "game/scene/ui/InterfaceContext.h"
#include "platform/engine/Screen.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
// Each letter becomes a node and sprite of its own, coloured by its position, so the six letters
// use the theme's block colours 0 to 5.
constexpr const char* kTitle = "LATTIX";

// Every button clicks, and its label shrinks to fit longer translations.
UI::Button* WithSound(UI::Button* button) {
    // Returns the button it was given, so the call can be wrapped around the factory call that
    // makes it.
    UiFactory::FitLabel(SoundButton::On(button));
    return button;
}

// Does nothing while there is no popup manager; the id is resolved at the press, not when the
// button is built.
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
    // The lower bound of 8 keeps the painter from being asked for an empty picture when the window
    // reports a zero size.
    const int w = std::max(8, platform::Screen::width()),
              h = std::max(8, platform::Screen::height());
    // Touches beside the buttons pass through: behind the home screen the board is hidden and
    // the tray empty, so nothing there takes them.
    // The world's background is the same picture: one painting serves both.
    const bool same = art.background && art.background->texture() &&
                      art.background->texture()->width() == w &&
                      art.background->texture()->height() == h;
    // The texture is shared only if both its pixel dimensions equal the window's: one of 1080 x
    // 1920 serves a window of that size, while a window of 1080 x 2340 gets a painting of its own.
    SpritePtr sprite =
        same ? Sprite::Create(art.background->texture(), {0.5f, 0.5f}, 100.f * ui.scaleFactor())
             : ui.Sprite("menu_background", w, h,
                         [w, h](const ArtFactory& a) { return a.Background(w, h); });
    ui.Picture(bg, std::move(sprite))->SetRaycastTarget(false);
}

// A few blocks drifting near the edges, behind everything else.
void AddFloatingBlocks(UiFactory& ui, Transform* parent) {
    const HomeLayout layout;
    for (size_t i = 0; i < layout.floatingBlocks.size(); ++i) {
        const HomeLayout::FloatingBlock& f = layout.floatingBlocks[i];
        GameObject* node = ui.Node(parent, "FloatingBlock", f.anchor, {0, 0}, {f.size, f.size});
        const Color color = ui.theme().BlockColor(f.color);
        const int px = ui.Pixels(f.size);
        // Size and colour differ per block, so the index in the sprite's name keeps the pictures
        // apart.
        ui.Picture(node,
                   ui.Sprite("menu_block_" + std::to_string(i), px, px,
                             [color, px](const ArtFactory& a) { return a.Block(color, px); }),
                   Color(1, 1, 1, 0.42f))
            ->SetRaycastTarget(false);
        node->transform().SetLocalEulerAngles({0, 0, f.angle});
        auto* motion = node->AddComponent<IdleMotion>();
        // Periods repeat in threes (3.2, 3.65, 4.1) while the phase grows by 0.17 per block.
        // Blocks 0 and 3 share a period but start 0.51 apart, so no two blocks move in step.
        motion->period = 3.2f + 0.45f * static_cast<float>(i % 3);
        motion->phase = 0.17f * static_cast<float>(i);
        motion->bob = 14;
        motion->sway = 6;
    }
}

// Lays the word out from left to right around the logo's centre. The cursor starts at minus half
// the word's width and stands at the left edge of the next letter, in canvas units.
void AddTitle(UiFactory& ui, Transform* parent) {
    const HomeLayout layout;
    const float block = layout.logoBlock;
    const std::string word = kTitle;
    const float wordWidth = TitleLogo::WordColumns(word) * block;
    GameObject* logo =
        ui.Node(parent, "Logo", layout.logoAnchor, {0, 0}, {wordWidth, TitleLogo::kRows * block});
    const int px = ui.Pixels(block);
    // The shadow's room is known in pixels, while nodes are sized in canvas units, so it is
    // divided by the scale factor. At a factor of 2, 6 pixels become 3 units.
    const float pad = static_cast<float>(TitleLogo::ShadowPad(px)) / ui.scaleFactor();
    float cursor = -wordWidth / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const float width = TitleLogo::Columns(c) * block;
        // The padding is added on both sides and the node stays centred on its letter, so the
        // shadow's room widens the picture without shifting the letter or the spacing.
        const Vector2 size{width + 2 * pad, TitleLogo::kRows * block + 2 * pad};
        GameObject* letter = ui.Node(&logo->transform(), std::string("Letter") + c, {0.5f, 0.5f},
                                     {cursor + width / 2, 0}, size);
        const Color color = ui.theme().BlockColor(static_cast<int>(i));
        const int padPx = TitleLogo::ShadowPad(px);
        // Named by position rather than by letter: the two Ts have different colours (2 and 3) and
        // must not share a picture.
        ui.Picture(letter, ui.Sprite(std::string("logo_") + std::to_string(i),
                                     TitleLogo::Columns(c) * px + 2 * padPx,
                                     TitleLogo::kRows * px + 2 * padPx,
                                     [c, color, px](const ArtFactory& a) {
                                         return TitleLogo::Letter(a, c, color, px);
                                     }))
            ->SetRaycastTarget(false);
        auto* motion = letter->AddComponent<IdleMotion>();
        motion->period = 2.6f;
        // All letters have the same period, so these offsets stay constant and the bobbing passes
        // along the word as a wave; the last letter is at -0.45.
        motion->phase = -0.09f * static_cast<float>(i);
        motion->bob = 9;
        // One empty block separates letters. A letter 3 columns wide takes 105 units, and the next
        // starts 140 after it. WordColumns has to count these gaps as well, or the word would sit
        // off centre.
        cursor += width + block;
    }
    GameObject* subtitle = ui.Node(&logo->transform(), "Subtitle", {0.5f, 0}, {0, layout.subtitleY},
                                   {wordWidth, layout.subtitleHeight});
    UI::Text* text =
        ui.LocalizedLabel(subtitle, "Block Puzzle", ui.theme().fontBody, ui.theme().textSecondary);
    text->SetShadow(true, ui.theme().shadow, {0, -2});
}

// Returns the number's text so that Build can hand it to MenuScreen; the "0" is only what it holds
// until then. Label and number share a column 440 - 140 - 30 = 270 units wide, right of the crown.
UI::Text* AddBestScore(UiFactory& ui, Transform* parent) {
    const HomeLayout layout;
    GameObject* panel = Place(ui, parent, "BestPanel", layout.best);
    const int w = ui.Pixels(layout.best.size.x), h = ui.Pixels(layout.best.size.y);
    ui.Picture(panel,
               ui.Sprite("menu_best_panel", w, h,
                         [w, h](const ArtFactory& a) { return a.ProgressTrack(w, h); }),
               Color(1, 1, 1, 0.85f))
        ->SetRaycastTarget(false);
    GameObject* crown = Place(ui, &panel->transform(), "Crown", layout.bestCrown);
    ui.Icon(crown, IconKind::Crown)->SetColor(ui.theme().textAccent);
    GameObject* label = Place(ui, &panel->transform(), "BestLabel", layout.BestLabel());
    ui.LocalizedLabel(label, "Best", ui.theme().fontSmall, ui.theme().textSecondary);
    GameObject* score = Place(ui, &panel->transform(), "BestScore", layout.BestScore());
    UI::Text* text = ui.Label(score, "0", ui.theme().fontHeading + 8, ui.theme().textAccent);
    text->SetShadow(true, ui.theme().shadow, {0, -3});
    return text;
}

// The selected mode, on a card like those of the mode selection: its icon, name and line, with a
// point downwards that says a tap opens the choice.
void AddModeButton(UiFactory& ui, Transform* parent);

UI::Button* AddPlayButton(UiFactory& ui, Transform* parent) {
    // The pulse sits on a holder so that it never fights the press feedback of the button.
    const HomeLayout layout;
    // The holder takes the layout's place and the button is centred in it at the same size, so
    // moving or resizing the pair is done through layout.play alone.
    GameObject* holder = Place(ui, parent, "PlayHolder", layout.play);
    auto* pulse = holder->AddComponent<IdleMotion>();
    pulse->period = 1.6f;
    pulse->breathe = 0.045f;
    UI::Button* play =
        ui.LocalizedTextButton(&holder->transform(), "PlayButton", "Play", ButtonStyle::Primary,
                               {0.5f, 0.5f}, {0, 0}, layout.play.size, IconKind::Play);
    if (auto* label = play->GetComponentInChildren<UI::Text>()) {
        label->SetFontSize(ui.theme().fontTitle - 8);
        label->SetShadow(true, ui.theme().shadow, {0, -4});
    }
    return WithSound(play);
}

// Puts the card together by hand from a picture, three icon and text parts and a Button component,
// because it carries two lines of text. The strings and icon set here are starting values;
// ModeLabel receives the pointers to them.
void AddModeButton(UiFactory& ui, Transform* parent) {
    const HomeLayout layout;
    GameObject* node = Place(ui, parent, "ModeButton", layout.mode);
    const int w = ui.Pixels(layout.mode.size.x), h = ui.Pixels(layout.mode.size.y);
    UI::Image* face =
        ui.Picture(node, ui.Sprite("mode_card_home", w, h, [w, h](const ArtFactory& a) {
            return a.Button(ButtonStyle::Secondary, w, h);
        }));
    // 176 * 0.06 = 10.56 units. Every part goes through Raised with this same value, so icon,
    // texts and chevron keep their places relative to each other.
    const float lip = layout.ModeLip();  // the face sits above the button's lip
    GameObject* iconNode = Place(ui, &node->transform(), "Icon", Raised(layout.modeIcon, lip));
    UI::Image* icon = ui.Icon(iconNode, IconKind::Blocks);
    GameObject* title = Place(ui, &node->transform(), "Title", Raised(layout.modeTitle, lip));
    UI::Text* name = UiFactory::BestFit(ui.Label(title, "Classic Mode", ui.theme().fontHeading - 12,
                                                 ui.theme().textPrimary, TextAnchor::MiddleLeft),
                                        24);
    name->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    name->SetShadow(true, ui.theme().shadow, {0, -3});
    GameObject* line =
        Place(ui, &node->transform(), "Description", Raised(layout.modeDescription, lip));
    UI::Text* description =
        UiFactory::BestFit(ui.Label(line, "", ui.theme().fontSmall - 4, Color(1, 1, 1, 0.88f),
                                    TextAnchor::MiddleLeft, false),
                           16);
    description->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    ui.Icon(Place(ui, &node->transform(), "Chevron", Raised(layout.modeChevron, lip)),
            IconKind::Chevron);

    // The face stays a raycast target, unlike the decorative pictures of this screen, since it is
    // what the press lands on.
    auto* button = node->AddComponent<UI::Button>();
    button->SetTransition(UI::Transition::Scale);
    button->SetTargetGraphic(face);
    // The component is added directly instead of through WithSound: both labels were already given
    // their fit above.
    node->AddComponent<SoundButton>();
    button->onClick.Subscribe([] { OpenPopup("select_mode"); });
    auto* label = node->AddComponent<ModeLabel>();
    label->nameText = name;
    label->descriptionText = description;
    label->icon = icon;
    const int px = ui.Pixels(layout.modeIcon.size.x);
    // The position in this array is the slot in label->icons, so reordering the kinds changes
    // which picture a slot holds.
    const std::array<IconKind, 4> kinds = {IconKind::Blocks, IconKind::Clock, IconKind::Bomb,
                                           IconKind::Calendar};
    for (size_t i = 0; i < kinds.size(); ++i) {
        const IconKind kind = kinds[i];
        // All four are drawn at the icon node's pixel size, so swapping one for another needs no
        // resizing.
        label->icons[i] = ui.Sprite(
            std::string("mode_icon_") + std::to_string(i), px, px,
            [kind, px](const ArtFactory&) { return ArtFactory::IconWithShadow(kind, px); });
    }
}

// The signs of the offsets point inwards from each anchor: the top left button sits at (106, -106)
// from its corner, the bottom right one at (-106, 106).
void AddCornerButtons(UiFactory& ui, Transform* parent) {
    const HomeLayout layout;
    const float inset = layout.cornerInset, size = layout.cornerButton;
    UI::Button* settings =
        WithSound(ui.IconButton(parent, "SettingsButton", IconKind::Settings, ButtonStyle::Round,
                                {0, 1}, {inset, -inset}, size));
    settings->onClick.Subscribe([] { OpenPopup("settings"); });

    UI::Button* more = WithSound(ui.IconButton(parent, "MoreGamesButton", IconKind::MoreGames,
                                               ButtonStyle::Round, {1, 1}, {-inset, -inset}, size));
    // No click handler is subscribed here; the button's behaviour is left to this component.
    more->gameObject().AddComponent<MoreGamesButton>();

    // Their screens come later; the buttons keep their places meanwhile.
    UI::Button* achievements =
        WithSound(ui.IconButton(parent, "AchievementButton", IconKind::Trophy, ButtonStyle::Round,
                                {0, 0}, {inset, inset}, size));
    achievements->gameObject().SetActive(false);
    UI::Button* profile =
        WithSound(ui.IconButton(parent, "ProfileButton", IconKind::Chart, ButtonStyle::Round,
                                {1, 0}, {-inset, inset}, size));
    profile->gameObject().SetActive(false);
}
}  // namespace

void HomeScreenUi::Build(InterfaceContext& context) {
    const HomeLayout layout;
    UiFactory& ui = context.ui;
    GameObject* root = ui.Fill(context.screens, "MenuScreen");
    context.scene.homeScreen = root;
    auto* menu = root->AddComponent<MenuScreen>();
    // InterfaceScene::Build looks for this exact id when it chooses the home screen.
    menu->id = "menu";
    menu->showTransition = Fade(0.25f);
    menu->hideTransition = Fade(0.25f);
    // The list gets the topmost object above the board, not the board itself, so everything under
    // that root is included. Without a board nothing is added.
    if (context.scene.board)
        menu->boardPlaying.emplace_back(&context.scene.board->transform().root()->gameObject());

    AddBackground(ui, context.scene.art, &root->transform());
    // The screen keeps the whole window; its controls stay clear of cut-outs and rounded corners.
    GameObject* safe = ui.Fill(&root->transform(), "SafeArea");
    safe->AddComponent<AdjustRectForSafeArea>();
    AddFloatingBlocks(ui, &safe->transform());
    GameObject* fit = ui.Fill(&safe->transform(), "StackFit");
    auto* scale = fit->AddComponent<FitToFrame>();
    // The width is 1040, not the stack's 1080, so that a frame of the reference width still leaves
    // room to grow by about 1.04 (1080 / 1040), inside the cap of 1.15.
    scale->extent = {layout.stackWidth, layout.stack.y};
    scale->margin = 0;
    scale->maxScale = layout.stackGrowth;
    // The stack's content (logo to mode card) runs from +610 to -482 around the centre; it is not
    // lowered further, so that the mode card stays clear of the tray the game deals into while
    // the home screen fades out.
    GameObject* stack = ui.Node(&fit->transform(), "Stack", {0.5f, 0.5f}, {0, 0}, layout.stack);
    scale->stretch = &stack->transform();
    AddTitle(ui, &stack->transform());
    menu->bestScoreText = AddBestScore(ui, &stack->transform());
    UI::Button* play = AddPlayButton(ui, &stack->transform());
    Ref<MenuScreen> screen(menu);
    // The mode is read at the press, so a choice made after the build counts; without a game
    // manager it is classic. When OfferBeforePlay answers false the game starts at once, otherwise
    // the start is left to the callback. The callback tests the Ref again, because it can run
    // later than this handler.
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
    // These hang on the safe area rather than the stack, so they stay in the corners and keep
    // their size when the stack is scaled.
    AddCornerButtons(ui, &safe->transform());
    context.screenManager.screens.emplace_back(menu);
}
