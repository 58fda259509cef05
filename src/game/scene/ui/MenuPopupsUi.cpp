#include "game/scene/ui/MenuPopupsUi.h"

#include <array>
#include <string>

#include "common/framework/ScreenManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/SelectModePopup.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/SoundButton.h"
#include "game/scene/ui/AccessUi.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/PopupUi.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
constexpr Vector2 kSettingsSize{860, 1000};
constexpr float kSwitchSize = 184;
constexpr Vector2 kWideButton{640, 132};
constexpr Vector2 kHalfButton{330, 132};
constexpr Vector2 kModeSize{900, 1310};
constexpr Vector2 kModeCard{780, 200};

// Every button clicks, and its label shrinks to fit longer translations.
UI::Button* Sounded(UI::Button* button) {
    button->gameObject().AddComponent<SoundButton>();
    UiFactory::FitLabel(button);
    return button;
}

UI::Image* IconOf(UI::Button* button) {
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == "Icon")
            return child->gameObject().GetComponent<UI::Image>();
    }
    return nullptr;
}

SpritePtr IconSprite(UiFactory& ui, IconKind kind, float size) {
    const int px = ui.Pixels(size);
    return ui.Sprite(
        std::string("settings_") + std::string(IconName(kind)), px, px,
        [kind, px](const ArtFactory&) { return ArtFactory::IconWithShadow(kind, px); });
}

// A round switch with its caption under it; returns the button.
UI::Button* Switch(UiFactory& ui, Transform* parent, const std::string& name, IconKind icon,
                   const std::string& key, float x, float y) {
    UI::Button* button = Sounded(
        ui.IconButton(parent, name, icon, ButtonStyle::Round, {0.5f, 1}, {x, y}, kSwitchSize));
    GameObject* caption =
        ui.Node(parent, name + "Label", {0.5f, 1}, {x, y - kSwitchSize * 0.5f - 34}, {300, 52});
    ui.LocalizedLabel(caption, key, ui.theme().fontBody, ui.theme().textOnLight);
    return button;
}

// "Show best move": a wide switch whose face turns green while the hint is on, with the state
// word at its right end.
void BuildBestMoveSwitch(UiFactory& ui, SettingsPopup& popup, Transform* group) {
    const int w = ui.Pixels(kWideButton.x), h = ui.Pixels(kWideButton.y);
    const auto face = [&ui, w, h](const char* name, ButtonStyle style) {
        return ui.Sprite(name, w, h,
                         [style, w, h](const ArtFactory& a) { return a.Button(style, w, h); });
    };
    popup.bestMoveOff = face("best_move_off", ButtonStyle::Secondary);
    popup.bestMoveOn = face("best_move_on", ButtonStyle::Primary);
    UI::Button* button = Sounded(
        ui.LocalizedTextButton(group, "BestMoveButton", "Show best move", ButtonStyle::Secondary,
                               {0.5f, 1}, {0, -kWideButton.y * 0.5f}, kWideButton, IconKind::Bulb));
    popup.bestMoveFace = button->gameObject().GetComponent<UI::Image>();
    constexpr Vector2 kState{124, 62};
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == "Label")
            child->SetOffsetMax({-kState.x - 40, child->offsetMax().y});
    }
    GameObject* state =
        ui.Node(&button->transform(), "State", {1, 0.5f}, {-kState.x * 0.5f - 26, 5}, kState);
    const int stateW = ui.Pixels(kState.x), stateH = ui.Pixels(kState.y);
    ui.Picture(state,
               ui.Sprite("best_move_state", stateW, stateH,
                         [stateW, stateH](const ArtFactory& a) {
                             return a.ProgressTrack(stateW, stateH);
                         }),
               Color::white().WithAlpha(0.55f))
        ->SetRaycastTarget(false);
    popup.bestMoveState = ui.Label(state, "Off", ui.theme().fontSmall, ui.theme().textPrimary);
    popup.bestMoveState->SetResizeTextForBestFit(true);
    popup.bestMoveState->SetResizeTextSizes(16, ui.theme().fontSmall);
    Ref<SettingsPopup> self(&popup);
    button->onClick.Subscribe([self] {
        if (self) self->OnEventBestMove();
    });
    GameObject* note = ui.Node(group, "BestMoveNote", {0.5f, 1}, {0, -kWideButton.y - 30},
                               {kWideButton.x + 60, 44});
    UI::Text* text = ui.LocalizedLabel(
        note, "A game shown the best move counts as assisted", ui.theme().fontSmall - 6,
        ui.theme().textOnLight.WithAlpha(0.6f), TextAnchor::MiddleCenter, false);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(16, ui.theme().fontSmall - 6);
}

MenuScreen* Menu() {
    ScreenManager* screens = ScreenManager::Instance();
    return screens ? dynamic_cast<MenuScreen*>(screens->GetScreenById("menu")) : nullptr;
}
}  // namespace

void MenuPopupsUi::Build(InterfaceContext& context) {
    BuildSettings(context);
    BuildSelectMode(context);
}

void MenuPopupsUi::BuildSettings(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "settings", "Settings", kSettingsSize);
    auto* popup = PopupUi::Attach<SettingsPopup>(context, card, "settings");
    PopupUi::CloseButton(context, card, *popup);
    AccessUi::SettingsEntry(context, card);
    Ref<SettingsPopup> self(popup);
    Transform* body = card.content;

    const float iconSize = kSwitchSize * 0.56f;
    popup->music_on = IconSprite(ui, IconKind::Music, iconSize);
    popup->music_off = IconSprite(ui, IconKind::MusicOff, iconSize);
    popup->sound_on = IconSprite(ui, IconKind::Sound, iconSize);
    popup->sound_off = IconSprite(ui, IconKind::SoundOff, iconSize);

    const float switchY = -kSwitchSize * 0.5f - 20;
    UI::Button* music = Switch(ui, body, "MusicButton", IconKind::Music, "Music", -150, switchY);
    popup->musicIcon = IconOf(music);
    popup->musicIcon->SetSprite(popup->music_on);
    music->onClick.Subscribe([self] {
        if (self) self->OnEventMusic();
    });
    UI::Button* sound =
        Switch(ui, body, "SoundEffectsButton", IconKind::Sound, "Sound", 150, switchY);
    popup->soundIcon = IconOf(sound);
    popup->soundIcon->SetSprite(popup->sound_on);
    sound->onClick.Subscribe([self] {
        if (self) self->OnEventSound();
    });

    const float languageY = switchY - kSwitchSize * 0.5f - 150;
    UI::Button* language =
        Sounded(ui.TextButton(body, "LanguageButton", "English", ButtonStyle::Secondary, {0.5f, 1},
                              {0, languageY}, kWideButton, IconKind::Language));
    popup->languageText = language->GetComponentInChildren<UI::Text>(true);  // the popup is closed
    language->onClick.Subscribe([self] {
        if (self) self->OnEventLanguage();
    });

    // The buttons that depend on where the player is: over a game, or on the home screen.
    const float groupY = languageY - kWideButton.y - 40;
    GameObject* playing =
        ui.Node(body, "PlayingGameGroup", {0.5f, 1}, {0, groupY - (kHalfButton.y + 78) * 0.5f},
                {kWideButton.x, 2 * kHalfButton.y + 78});
    BuildBestMoveSwitch(ui, *popup, &playing->transform());
    UI::Button* home = Sounded(ui.LocalizedTextButton(
        &playing->transform(), "HomeButton", "Home", ButtonStyle::Secondary, {0, 0},
        {kHalfButton.x * 0.5f - 10, kHalfButton.y * 0.5f}, kHalfButton, IconKind::Home));
    home->onClick.Subscribe([self] {
        if (self) self->Hide(false);
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Home();
    });
    UI::Button* replay = Sounded(ui.LocalizedTextButton(
        &playing->transform(), "ReplayButton", "Replay", ButtonStyle::Primary, {1, 0},
        {-kHalfButton.x * 0.5f + 10, kHalfButton.y * 0.5f}, kHalfButton, IconKind::Replay));
    replay->onClick.Subscribe([self] {
        if (self) self->Hide(false);
        if (GameManager* gm = GameManager::Instance()) gm->ReplayGame();
    });
    popup->playingGameGroup = playing;

    GameObject* menu =
        ui.Node(body, "MainMenuGroup", {0.5f, 1}, {0, groupY}, {kWideButton.x, kHalfButton.y});
    UI::Button* ok = Sounded(ui.LocalizedTextButton(
        &menu->transform(), "OkButton", "OK", ButtonStyle::Primary, {0.5f, 0.5f}, {0, 0},
        {kHalfButton.x + 40, kHalfButton.y}, IconKind::Check));
    ok->onClick.Subscribe([self] {
        if (self) self->Hide(false);
    });
    popup->mainMenuGroup = menu;
}

void MenuPopupsUi::BuildSelectMode(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "select_mode", "Select Mode", kModeSize);
    auto* popup = PopupUi::Attach<SelectModePopup>(context, card, "select_mode");
    PopupUi::CloseButton(context, card, *popup);
    Ref<SelectModePopup> self(popup);

    GameObject* list = ui.Node(card.content, "Modes", {0.5f, 1}, {0, -20},
                               {kModeCard.x, 4 * kModeCard.y + 90}, {0.5f, 1});
    auto* group = list->AddComponent<UI::ToggleGroup>();
    group->SetAllowSwitchOff(false);

    struct Mode {
        const char* name;
        const char* title;
        const char* description;
        IconKind icon;
    };
    static constexpr std::array<Mode, 4> kModes = {{
        {"ClassicModeToggle", "Classic Mode", "Place pieces and clear lines", IconKind::Play},
        {"TimedModeToggle", "Timed Mode", "Fill the time bar by clearing lines", IconKind::Clock},
        {"BombModeToggle", "Bomb Mode", "Clear the bombs before they explode", IconKind::Bomb},
        {"DailyToggle", "Daily Challenge", "Today's deal, the same for all", IconKind::Calendar},
    }};
    std::array<UI::Toggle*, 4> toggles{};
    const Vector2 px{static_cast<float>(ui.Pixels(kModeCard.x)),
                     static_cast<float>(ui.Pixels(kModeCard.y))};
    const int cardW = static_cast<int>(px.x), cardH = static_cast<int>(px.y);
    const SpritePtr off = ui.Sprite("mode_card", cardW, cardH, [cardW, cardH](const ArtFactory& a) {
        return a.Button(ButtonStyle::Secondary, cardW, cardH);
    });
    const SpritePtr on =
        ui.Sprite("mode_card_on", cardW, cardH, [cardW, cardH](const ArtFactory& a) {
            return a.Button(ButtonStyle::Primary, cardW, cardH);
        });
    for (size_t i = 0; i < kModes.size(); ++i) {
        const Mode& m = kModes[i];
        const float y = -static_cast<float>(i) * (kModeCard.y + 30) - kModeCard.y * 0.5f;
        GameObject* node = ui.Node(&list->transform(), m.name, {0.5f, 1}, {0, y}, kModeCard);
        UI::Image* face = ui.Picture(node, off);
        GameObject* chosen = ui.Fill(&node->transform(), "Selected");
        UI::Image* chosenFace = ui.Picture(chosen, on);
        chosenFace->SetRaycastTarget(false);
        chosenFace->SetRendererAlpha(0);

        const float lip = kModeCard.y * 0.06f;  // the face sits above the button's lip
        GameObject* icon = ui.Node(&node->transform(), "Icon", {0, 0.5f}, {100, lip}, {110, 110});
        ui.Icon(icon, m.icon);
        GameObject* title =
            ui.Node(&node->transform(), "Title", {0, 0.5f}, {180, lip + 34}, {480, 60}, {0, 0.5f});
        UI::Text* name = ui.LocalizedLabel(title, m.title, ui.theme().fontHeading - 10,
                                           ui.theme().textPrimary, TextAnchor::MiddleLeft);
        name->SetShadow(true, ui.theme().shadow, {0, -3});
        name->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        name->SetResizeTextForBestFit(true);
        name->SetResizeTextSizes(24, ui.theme().fontHeading - 10);
        GameObject* line = ui.Node(&node->transform(), "Description", {0, 0.5f}, {180, lip - 30},
                                   {500, 64}, {0, 0.5f});
        UI::Text* text = ui.LocalizedLabel(line, m.description, ui.theme().fontSmall - 2,
                                           Color(1, 1, 1, 0.88f), TextAnchor::MiddleLeft, false);
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextSizes(16, ui.theme().fontSmall - 2);
        GameObject* check = ui.Node(&node->transform(), "Check", {1, 0.5f}, {-70, lip}, {72, 72});
        ui.Icon(check, IconKind::Check);
        check->SetActive(false);

        auto* toggle = node->AddComponent<UI::Toggle>();
        toggle->SetTransition(UI::Transition::Scale);
        toggle->SetTargetGraphic(face);
        toggle->SetGraphic(chosenFace);
        toggle->SetGroup(group);
        node->AddComponent<SoundButton>();
        Ref<GameObject> mark(check);
        toggle->onValueChanged.Subscribe([self, mark](bool isOn) {
            if (mark) mark->SetActive(isOn);
            if (self) self->OnModeValueChanged(isOn);
        });
        toggles[i] = toggle;
    }
    popup->classicModeToggle = toggles[0];
    popup->timedModeToggle = toggles[1];
    popup->bombModeToggle = toggles[2];
    popup->dailyToggle = toggles[3];

    UI::Button* play = Sounded(ui.LocalizedTextButton(
        card.content, "ModePlayButton", "Play", ButtonStyle::Primary, {0.5f, 0},
        {0, kHalfButton.y * 0.5f + 10}, {kHalfButton.x + 80, kHalfButton.y + 10}, IconKind::Play));
    play->onClick.Subscribe([self] {
        if (self) self->Hide(false);
        if (MenuScreen* menu = Menu()) menu->OnEventPlay();
    });
}
