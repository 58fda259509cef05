/*
 * Builds the settings, mode selection, language and confirm popups and wires their buttons. Each
 * builder makes a card, attaches the popup component to it, fills the card from a layout struct
 * and stores on the popup the pieces it has to change later. Click handlers hold a Ref to the
 * popup and test it before use, and they look managers up at click time rather than while
 * building. The popups meet at run time: Replay in the settings asks through the confirm popup,
 * and Play in the mode selection may pass through a mode's introduction before the menu screen
 * starts the game.
 */
#include "game/scene/ui/MenuPopupsUi.h"

#include <array>
#include <string>

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/ConfirmPopup.h"
#include "game/menus/LanguageItem.h"
#include "game/menus/LanguagePopup.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/ModeIntroPopup.h"
#include "game/menus/ModeLabel.h"
#include "game/menus/MoreGamesButton.h"
#include "game/menus/SelectModePopup.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/SoundButton.h"
#include "game/scene/ui/AccessUi.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/MenuLayout.h"
#include "game/scene/ui/PopupUi.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/TextSizeGroup.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "sdk/manager/SdkManager.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
// Every button clicks, and its label shrinks to fit longer translations.
UI::Button* Sounded(UI::Button* button) {
    // The same button comes back, so a creation call can be wrapped in place and its result still
    // be kept.
    UiFactory::FitLabel(SoundButton::On(button));
    return button;
}

// Looks through the direct children and takes the first one named "Icon"; null when there is none.
// BuildSettings uses the result without a test, so a switch button has to carry such a child.
UI::Image* IconOf(UI::Button* button) {
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == "Icon")
            return child->gameObject().GetComponent<UI::Image>();
    }
    return nullptr;
}

// The sprite's name carries the icon kind but not the size. The painter captures kind and pixel
// size by value, so it needs nothing from this call once it has returned.
SpritePtr IconSprite(UiFactory& ui, IconKind kind, float size) {
    const int px = ui.Pixels(size);
    return ui.Sprite(
        std::string("settings_") + std::string(IconName(kind)), px, px,
        [kind, px](const ArtFactory&) { return ArtFactory::IconWithShadow(kind, px); });
}

// A round switch with its caption under it; returns the button.
UI::Button* Switch(UiFactory& ui, Transform* parent, const std::string& name, IconKind icon,
                   const std::string& key, float x, float y) {
    // The position is measured from the top centre of the parent, so going down means a smaller y,
    // and y is the middle of the button. With a size of 100, a gap of 10 and y at -80, the caption
    // is placed at -80 - 50 - 10 = -140.
    const SettingsLayout layout;
    const float size = layout.switchSize;
    UI::Button* button =
        Sounded(ui.IconButton(parent, name, icon, ButtonStyle::Round, {0.5f, 1}, {x, y}, size));
    GameObject* caption = ui.Node(parent, name + "Label", {0.5f, 1},
                                  {x, y - size * 0.5f - layout.captionGap}, layout.caption);
    ui.LocalizedLabel(caption, key, ui.theme().fontBody, ui.theme().textOnLight);
    return button;
}

// "Show best move": a wide switch whose face turns green while the hint is on, with the state
// word at its right end.
void BuildBestMoveSwitch(UiFactory& ui, SettingsPopup& popup, Transform* group, float top) {
    // The argument top is the upper edge of the switch, measured from the top of the group. The
    // parts that change with the hint, two faces, the face image and the state word, are stored on
    // the popup.
    const SettingsLayout layout;
    const Vector2 wide = layout.wideButton;
    const int w = ui.Pixels(wide.x), h = ui.Pixels(wide.y);
    // Both faces are painted at the same pixel size, so exchanging one for the other leaves the
    // button's shape alone.
    const auto face = [&ui, w, h](const char* name, ButtonStyle style) {
        return ui.Sprite(name, w, h,
                         [style, w, h](const ArtFactory& a) { return a.Button(style, w, h); });
    };
    popup.bestMoveOff = face("best_move_off", ButtonStyle::Secondary);
    popup.bestMoveOn = face("best_move_on", ButtonStyle::Primary);
    // The button is placed by its middle, hence half its height below top: with top at -120 and a
    // height of 100 it goes to -170. It starts with the Secondary face, which agrees with the word
    // "Off" below.
    UI::Button* button = Sounded(
        ui.LocalizedTextButton(group, "BestMoveButton", "Show best move", ButtonStyle::Secondary,
                               {0.5f, 1}, {0, top - wide.y * 0.5f}, wide, IconKind::Bulb));
    popup.bestMoveFace = button->gameObject().GetComponent<UI::Image>();
    const Vector2 stateSize = layout.state;
    // The label's right edge is pulled in so that a long translation ends before the state word.
    // With a state 90 wide and a gap of 20 the offset becomes -110; the vertical offset is kept as
    // it was.
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == "Label")
            child->SetOffsetMax({-stateSize.x - layout.stateGap, child->offsetMax().y});
    }
    // Anchored to the middle of the button's right edge and placed by its own middle: a width of
    // 90 and a margin of 20 give x = -45 - 20 = -65.
    GameObject* state =
        ui.Node(&button->transform(), "State", {1, 0.5f},
                {-stateSize.x * 0.5f - layout.stateRight, layout.stateY}, stateSize);
    const int stateW = ui.Pixels(stateSize.x), stateH = ui.Pixels(stateSize.y);
    // The backing of the state word takes no raycasts, which leaves taps to the button beneath it.
    ui.Picture(state,
               ui.Sprite("best_move_state", stateW, stateH,
                         [stateW, stateH](const ArtFactory& a) {
                             return a.ProgressTrack(stateW, stateH);
                         }),
               Color::white().WithAlpha(0.55f))
        ->SetRaycastTarget(false);
    // A plain label, not bound to a translation key like the caption, and kept on the popup so its
    // word can follow the state. Best fit lets a longer word shrink from the small font size down
    // to 16.
    popup.bestMoveState = ui.Label(state, "Off", ui.theme().fontSmall, ui.theme().textPrimary);
    popup.bestMoveState->SetResizeTextForBestFit(true);
    popup.bestMoveState->SetResizeTextSizes(16, ui.theme().fontSmall);
    // The handler keeps a Ref instead of the raw pointer and tests it on every click, so a click
    // does nothing once the popup is gone.
    Ref<SettingsPopup> self(&popup);
    button->onClick.Subscribe([self] {
        if (self) self->OnEventBestMove();
    });
    // Sits below the switch: its y is the button's lower edge, top - wide.y, less the gap. It is
    // wider than the button by noteOutset.
    GameObject* note = ui.Node(group, "BestMoveNote", {0.5f, 1}, {0, top - wide.y - layout.noteGap},
                               {wide.x + layout.noteOutset, layout.noteHeight});
    UI::Text* text = ui.LocalizedLabel(
        note, "A game shown the best move counts as assisted", ui.theme().fontSmall - 6,
        ui.theme().textOnLight.WithAlpha(0.6f), TextAnchor::MiddleCenter, false);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(16, ui.theme().fontSmall - 6);
}

// Finds the menu screen at the moment of the call. Null when there is no screen manager, no screen
// with the id "menu", or the screen has another type, so callers must test the result.
MenuScreen* Menu() {
    ScreenManager* screens = ScreenManager::Instance();
    return screens ? dynamic_cast<MenuScreen*>(screens->GetScreenById("menu")) : nullptr;
}
}  // namespace

// The settings can be built before the confirm popup because Replay looks it up by id when
// clicked, not while building.
void MenuPopupsUi::Build(InterfaceContext& context) {
    BuildSettings(context);
    BuildSelectMode(context);
    BuildLanguage(context);
    BuildConfirm(context);
}

// Fills the card from the top down: two switches, the language button with its hidden font note,
// then one place shared by the in-game group and the home group. The popup receives pointers to
// all the parts whose look or visibility changes.
void MenuPopupsUi::BuildSettings(InterfaceContext& context) {
    const SettingsLayout layout;
    const Vector2 wide = layout.wideButton;
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "settings", "Settings", layout.card);
    // Attached before any button is wired, since the handlers below capture this popup.
    auto* popup = PopupUi::Attach<SettingsPopup>(context, card, "settings");
    PopupUi::CloseButton(context, card, *popup);
    AccessUi::SettingsEntry(context, card);
    Ref<SettingsPopup> self(popup);
    Transform* body = card.content;

    // The icon is a share of the switch: a switch of 120 with a share of 0.5 gives 60. All four
    // sprites use this size, so the on and off pictures can replace each other in the same image.
    const float iconSize = layout.switchSize * layout.switchIcon;
    popup->music_on = IconSprite(ui, IconKind::Music, iconSize);
    popup->music_off = IconSprite(ui, IconKind::MusicOff, iconSize);
    popup->sound_on = IconSprite(ui, IconKind::Sound, iconSize);
    popup->sound_off = IconSprite(ui, IconKind::SoundOff, iconSize);

    const float switchY = layout.SwitchY();
    // Music and sound use the same distance with opposite signs, which puts them evenly on both
    // sides of the centre line.
    UI::Button* music =
        Switch(ui, body, "MusicButton", IconKind::Music, "Music", -layout.switchX, switchY);
    // The image inside the button is kept so that its sprite can be exchanged later. It begins
    // with the "on" picture; the sound switch is set up in the same way.
    popup->musicIcon = IconOf(music);
    popup->musicIcon->SetSprite(popup->music_on);
    music->onClick.Subscribe([self] {
        if (self) self->OnEventMusic();
    });
    UI::Button* sound =
        Switch(ui, body, "SoundEffectsButton", IconKind::Sound, "Sound", layout.switchX, switchY);
    popup->soundIcon = IconOf(sound);
    popup->soundIcon->SetSprite(popup->sound_on);
    sound->onClick.Subscribe([self] {
        if (self) self->OnEventSound();
    });

    const float languageY = layout.LanguageY();
    // The label is plain text rather than a translation key, because it shows the name of a
    // language. "English" is the starting text, and languageText is the handle for changing it.
    UI::Button* language =
        Sounded(ui.TextButton(body, "LanguageButton", "English", ButtonStyle::Secondary, {0.5f, 1},
                              {0, languageY}, wide, IconKind::Language));
    popup->languageText = language->GetComponentInChildren<UI::Text>(true);  // the popup is closed
    // It opens a list: a point downwards at its right end says so.
    GameObject* chevron = ui.Node(&language->transform(), "Chevron", {1, 0.5f},
                                  {-wide.y * layout.chevronX, wide.y * layout.chevronY},
                                  {layout.chevron, layout.chevron});
    ui.Icon(chevron, IconKind::Chevron);
    UiFactory::FitLabel(language);
    // The label ends before the chevron: with a height of 100 and a labelEnd of 0.8 its right edge
    // moves in by 80. If no text was found the pointer is null and the step is skipped.
    if (Transform* label = popup->languageText ? &popup->languageText->transform() : nullptr)
        label->SetOffsetMax({-wide.y * layout.labelEnd, label->offsetMax().y});
    language->onClick.Subscribe([self] {
        if (self) self->OnEventLanguage();
    });
    // Starts from the lower edge of the language button, which is its middle less half its height,
    // and goes down by the gap.
    GameObject* note =
        ui.Node(body, "FontNote", {0.5f, 1}, {0, languageY - wide.y * 0.5f - layout.fontNoteGap},
                {wide.x, layout.fontNoteHeight});
    ui.LocalizedLabel(note, "Some languages need a font that is not installed",
                      ui.theme().fontSmall - 4, ui.theme().textOnLight.WithAlpha(0.65f));
    // Built hidden; the popup holds the node so that it can be shown when needed.
    note->SetActive(false);
    popup->fontNote = note;

    // The buttons that depend on where the player is: over a game, or on the home screen.
    const float groupTop = layout.GroupTop();
    // Both groups start at the same height and so cover the same place. They are meant to be shown
    // one at a time, and the popup keeps a pointer to each for that.
    BuildPlayingGroup(context, *popup, body, groupTop);
    Ref<GameObject> games(BuildMainMenuGroup(context, *popup, body, groupTop));
    // The in-game group (home and replay, the best-move switch) and the home group before the
    // publisher's games are offered have a row less.
    PopupUi::Collapsing(context, card, layout.ShortCardHeight(),
                        [self, games] {
                            // A popup that is gone or a group that is missing counts as not being
                            // on the home screen.
                            const bool home =
                                self && self->mainMenuGroup && self->mainMenuGroup->activeSelf();
                            // Whether the games are offered is read from the button's x scale, not
                            // from its active flag: a scale of 0 counts as not offered. Hiding the
                            // button in another way would leave the card tall.
                            return !(home && games && games->transform().localScale().x > 0);
                        },
                        {}, {});
}

void MenuPopupsUi::BuildPlayingGroup(InterfaceContext& context, SettingsPopup& popup,
                                     Transform* body, float top) {
    // Positions inside the group are relative to its top edge, because the group's pivot is at its
    // top centre. The height covers two rows and one gap: entries of 100 with a gap of 20 make
    // 220.
    const SettingsLayout layout;
    const Vector2 entry = layout.entry;
    UiFactory& ui = context.ui;
    Ref<SettingsPopup> self(&popup);
    // Two rows: home and replay, then the best-move switch.
    GameObject* playing = ui.Node(body, "PlayingGameGroup", {0.5f, 1}, {0, top},
                                  {layout.GridWidth(), 2 * entry.y + layout.gap}, {0.5f, 1});
    UI::Button* home = Sounded(ui.LocalizedTextButton(&playing->transform(), "HomeButton", "Home",
                                                      ButtonStyle::Secondary, {0.5f, 1},
                                                      layout.GridCell(0), entry, IconKind::Home));
    // The settings are hidden first and the screen changes afterwards. The two steps are tested
    // separately, so a missing popup does not stop the way home.
    home->onClick.Subscribe([self] {
        if (self) self->Hide(false);
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Home();
    });
    UI::Button* replay = Sounded(ui.LocalizedTextButton(
        &playing->transform(), "ReplayButton", "Replay", ButtonStyle::Primary, {0.5f, 1},
        layout.GridCell(1), entry, IconKind::Replay));
    // The game in progress is lost: asked first, the settings stay open under the question.
    replay->onClick.Subscribe([self] {
        PopupManager* popups = PopupManager::Instance();
        if (!popups) return;
        // The answer arrives later in this callback. Cancelling returns at once and changes
        // nothing; otherwise the settings are hidden before the game is replayed. The question is
        // shown with no data of its own.
        popups->Show(ConfirmPopup::kId, std::nullopt,
                     [self](bool cancelled, const std::optional<PopupData>&) {
                         if (cancelled) return;
                         if (self) self->Hide(false);
                         if (GameManager* gm = GameManager::Instance()) gm->ReplayGame();
                     });
    });
    // Home and Replay share one text size group. The best-move label is left out, being fitted to
    // a wider button on its own.
    auto* sizes = playing->AddComponent<UI::TextSizeGroup>();
    for (UI::Button* button : {home, replay})
        sizes->Add(button->GetComponentInChildren<UI::Text>(true));
    // The second row starts one entry and one gap below the group's top: -(100 + 20) = -120.
    BuildBestMoveSwitch(ui, popup, &playing->transform(), -(entry.y + layout.gap));
    popup.playingGameGroup = playing;
}

// Turns a table of entries into a grid of buttons, each opening one SDK popup. The button returned
// is the last one under the day rule, and BuildSettings reads its scale to choose the card's
// height.
GameObject* MenuPopupsUi::BuildMainMenuGroup(InterfaceContext& context, SettingsPopup& popup,
                                             Transform* body, float top) {
    const SettingsLayout layout;
    const Vector2 entry = layout.entry;
    UiFactory& ui = context.ui;
    using Quillon::Sdk::SdkManager;
    struct Entry {
        const char* name;
        const char* key;
        IconKind icon;
        // A pointer to a member function lets one handler serve the whole table; a new entry needs
        // a method that takes no arguments and returns nothing.
        void (SdkManager::*open)();
        bool dayRule;  // shown, like the home screen's more-games button, from the third day on
    };
    // The order is the order of the grid cells. The two entries under the day rule come last and
    // fill the third row, the one the short card does without; moving them up would leave a hole
    // in the grid while they are hidden.
    static constexpr std::array<Entry, 6> kEntries = {{
        {"PrivacyButton", "Privacy", IconKind::Lock, &SdkManager::ShowConsentPopupOrPrivacyPolicy,
         false},
        {"TermsButton", "Terms", IconKind::Document, &SdkManager::ShowTermOfUse, false},
        {"SupportButton", "Support", IconKind::Mail, &SdkManager::ShowSupportPopup, false},
        {"RateUsButton", "Rate Us", IconKind::Star, &SdkManager::ShowRatePopup, false},
        {"SettingsMoreGamesButton", "More Games", IconKind::MoreGames,
         &SdkManager::ShowMoreGamesPopup, true},
        {"FeaturedGameButton", "Featured Game", IconKind::Play, &SdkManager::ShowPromotionPopup,
         true},
    }};
    // Three rows and two gaps: entries of 100 with a gap of 20 make 340. This has to grow with the
    // table if a seventh entry is added.
    GameObject* menu = ui.Node(body, "MainMenuGroup", {0.5f, 1}, {0, top},
                               {layout.GridWidth(), 3 * entry.y + 2 * layout.gap}, {0.5f, 1});
    GameObject* games = nullptr;
    auto* sizes = menu->AddComponent<UI::TextSizeGroup>();
    for (size_t i = 0; i < kEntries.size(); ++i) {
        const Entry& e = kEntries[i];
        UI::Button* button = Sounded(ui.LocalizedTextButton(&menu->transform(), e.name, e.key,
                                                            ButtonStyle::Secondary, {0.5f, 1},
                                                            layout.GridCell(i), entry, e.icon));
        sizes->Add(button->GetComponentInChildren<UI::Text>(true));
        // The member pointer is copied into the handler. Without an SDK manager the click does
        // nothing.
        button->onClick.Subscribe([open = e.open] {
            if (SdkManager* manager = SdkManager::Instance()) (manager->*open)();
        });
        // Both such buttons get the same component. The second overwrites games, so the Featured
        // Game button is returned and stands for the pair.
        if (e.dayRule) {
            button->gameObject().AddComponent<MoreGamesButton>();
            games = &button->gameObject();
        }
    }
    popup.mainMenuGroup = menu;
    return games;
}

// Prepares the scrolling list and a recipe for its rows, but makes no row itself. The popup gets
// the recipe as a prefab, along with the content node and the spacing needed to place the rows.
void MenuPopupsUi::BuildLanguage(InterfaceContext& context) {
    const LanguageLayout layout;
    const Vector2 row = layout.row;
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, LanguagePopup::kId, "Language", layout.card);
    auto* popup = PopupUi::Attach<LanguagePopup>(context, card, LanguagePopup::kId);
    PopupUi::CloseButton(context, card, *popup);
    GameObject* view = ui.Fill(card.content, "List");
    // Moves the top edge of the view; a positive rise lets the list reach above the card's content
    // area.
    view->transform().SetOffsetMax({0, layout.listRise});
    UI::ScrollRect* scroll = nullptr;
    popup->listContent = PopupUi::ScrollList(ui, view, scroll);
    popup->listScrollRect = scroll;
    // The distance from the top of one row to the top of the next: a row of 100 with a gap of 12
    // gives 112.
    popup->itemSpacing = row.y + layout.rowGap;

    // A child of the scrolled content, so it moves with the rows. It is hidden at first and has no
    // final place yet: y is 0 until someone sets it.
    GameObject* note = ui.Node(popup->listContent.get(), "FontNote", {0.5f, 1}, {0, 0},
                               {row.x, layout.fontNoteHeight}, {0.5f, 1});
    ui.LocalizedLabel(note, "These languages need a font that is not installed",
                      ui.theme().fontSmall, ui.theme().textOnLight.WithAlpha(0.7f));
    note->SetActive(false);
    popup->fontNote = note;

    const int w = ui.Pixels(row.x), h = ui.Pixels(row.y);
    auto face = [&ui, w, h](const char* name, ButtonStyle style) {
        return ui.Sprite(name, w, h,
                         [style, w, h](const ArtFactory& a) { return a.Button(style, w, h); });
    };
    // The three faces are painted at row size here, once, and shared by the rows through the
    // captured pointers.
    const SpritePtr normal = face("language_row", ButtonStyle::Secondary);
    const SpritePtr current = face("language_row_current", ButtonStyle::Primary);
    const SpritePtr unavailable = face("language_row_unavailable", ButtonStyle::Disabled);
    // The prefab's build function runs after this method has returned, so it must not refer to the
    // caller's factory. It owns a copy instead, and the shared pointer lets copies of the function
    // use the same one.
    const std::shared_ptr<UiFactory> rows = std::make_shared<UiFactory>(ui);
    Prefab prefab;
    prefab.name = "LanguageItem";
    prefab.isRect = true;
    // Runs once per row on a fresh root. The layout is created again inside, because the outer one
    // is a local that no longer exists by then.
    prefab.build = [rows, normal, current, unavailable](GameObject& root) {
        const LanguageLayout layout;
        UiFactory& f = *rows;
        Transform& t = root.transform();
        // Anchor and pivot are both at the top centre, so a row is placed by its top edge, in step
        // with itemSpacing.
        t.SetAnchors({0.5f, 1}, {0.5f, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta(layout.row);
        auto* item = root.AddComponent<LanguageItem>();
        item->face = f.Picture(&root, normal);
        item->normalFace = normal;
        item->currentFace = current;
        item->unavailableFace = unavailable;
        // Texts and tick are lifted by the lip so that they sit centred on the visible face rather
        // than on the whole picture.
        const float lip = layout.Lip();
        GameObject* own = Place(f, &t, "OwnName", Raised(layout.ownName, lip));
        item->ownNameText = UiFactory::BestFit(
            f.Label(own, "", f.theme().fontBody + 2, f.theme().textPrimary, TextAnchor::MiddleLeft),
            20);
        // A name that is still too long at the smallest size runs on in one line instead of
        // wrapping onto the line below.
        item->ownNameText->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        GameObject* name = Place(f, &t, "Name", Raised(layout.name, lip));
        item->nameText =
            UiFactory::BestFit(f.Label(name, "", f.theme().fontSmall - 4, Color(1, 1, 1, 0.85f),
                                       TextAnchor::MiddleLeft, false),
                               14);
        item->nameText->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        // Two heights for the own name: its place in the layout above the second name, and the
        // centre of the face for when it stands alone. With a layout y of 18 and a lip of 6 they
        // are 24 and 6.
        item->ownNameY = layout.ownName.position.y + lip;
        item->ownNameAloneY = lip;
        GameObject* tick = Place(f, &t, "Tick", Raised(layout.tick, lip));
        f.Icon(tick, IconKind::Check);
        item->tick = tick;
        // The button sits on the row's root, so the whole row can be tapped. It needs the face
        // made above as its target graphic.
        auto* button = root.AddComponent<UI::Button>();
        button->SetTransition(UI::Transition::Scale);
        button->SetTargetGraphic(item->face.get());
        root.AddComponent<SoundButton>();
        item->button = button;
        Ref<LanguageItem> self(item);
        button->onClick.Subscribe([self] {
            if (self) self->OnClick();
        });
    };
    popup->languageItem = prefab;
}

// Unlike the other three popups this one gets no close button here; the question is answered with
// No or Yes, which the popup component handles.
void MenuPopupsUi::BuildConfirm(InterfaceContext& context) {
    const ConfirmLayout layout;
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, ConfirmPopup::kId, "New Game", layout.card);
    auto* popup = PopupUi::Attach<ConfirmPopup>(context, card, ConfirmPopup::kId);
    GameObject* message = Place(ui, card.content, "Message", layout.Message());
    popup->messageText = ui.LocalizedLabel(message, "Start a new game? This game will be lost.",
                                           ui.theme().fontBody + 4, ui.theme().textOnLight);
    Ref<ConfirmPopup> self(popup);
    // The argument picks the side, -1 for No and 1 for Yes. The layout supplies anchor, position
    // and size together.
    const UiPlace noPlace = layout.Button(-1), yesPlace = layout.Button(1);
    UI::Button* no = Sounded(ui.LocalizedTextButton(card.content, "ConfirmNoButton", "No",
                                                    ButtonStyle::Secondary, noPlace.anchor,
                                                    noPlace.position, noPlace.size));
    UI::Button* yes = Sounded(ui.LocalizedTextButton(card.content, "ConfirmYesButton", "Yes",
                                                     ButtonStyle::Primary, yesPlace.anchor,
                                                     yesPlace.position, yesPlace.size));
    no->onClick.Subscribe([self] {
        if (self) self->OnEventNo();
    });
    yes->onClick.Subscribe([self] {
        if (self) self->OnEventYes();
    });
    popup->yesButton = yes;
    popup->noButton = no;
}

// Builds four mode cards as toggles in one group, with a Play button below. A card's index ties
// together its place, its texts and its toggle, so the arrays must stay in the same order.
void MenuPopupsUi::BuildSelectMode(InterfaceContext& context) {
    const SelectModeLayout layout;
    const Vector2 modeCard = layout.modeCard;
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "select_mode", "Select Mode", layout.card);
    auto* popup = PopupUi::Attach<SelectModePopup>(context, card, "select_mode");
    PopupUi::CloseButton(context, card, *popup);
    Ref<SelectModePopup> self(popup);

    GameObject* list = Place(ui, card.content, "Modes", layout.List(4));
    auto* group = list->AddComponent<UI::ToggleGroup>();
    // Tapping the chosen card again does not clear it, so the selection cannot be emptied by a
    // tap.
    group->SetAllowSwitchOff(false);

    struct Mode {
        const char* name;
        IconKind icon;
    };
    // The index is also used for the name and description keys in ModeLabel and for the toggles
    // handed to the popup at the end. Swapping two rows here alone would give a card the wrong
    // text and the wrong mode.
    static constexpr std::array<Mode, 4> kModes = {{
        {"ClassicModeToggle", IconKind::Blocks},
        {"TimedModeToggle", IconKind::Clock},
        {"BombModeToggle", IconKind::Bomb},
        {"DailyToggle", IconKind::Calendar},
    }};
    std::array<UI::Toggle*, 4> toggles{};
    const Vector2 px{static_cast<float>(ui.Pixels(modeCard.x)),
                     static_cast<float>(ui.Pixels(modeCard.y))};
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
        const float y = layout.CardY(i);
        GameObject* node = ui.Node(&list->transform(), m.name, {0.5f, 1}, {0, y}, modeCard);
        UI::Image* face = ui.Picture(node, off);
        // A second face in the "on" colours covers the card and starts fully transparent. It is
        // made before the icon and texts, so that they lie above it, and it takes no raycasts,
        // leaving taps to the face below.
        GameObject* chosen = ui.Fill(&node->transform(), "Selected");
        UI::Image* chosenFace = ui.Picture(chosen, on);
        chosenFace->SetRaycastTarget(false);
        chosenFace->SetRendererAlpha(0);

        const float lip = layout.Lip();  // the face sits above the button's lip
        GameObject* icon = Place(ui, &node->transform(), "Icon", Raised(layout.icon, lip));
        ui.Icon(icon, m.icon);
        GameObject* title = Place(ui, &node->transform(), "Title", Raised(layout.title, lip));
        UI::Text* name =
            ui.LocalizedLabel(title, ModeLabel::kNameKeys[i], ui.theme().fontHeading - 10,
                              ui.theme().textPrimary, TextAnchor::MiddleLeft);
        name->SetShadow(true, ui.theme().shadow, {0, -3});
        name->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        // The title shrinks down to 24 at the least; the overflow mode set above keeps it on one
        // line.
        UiFactory::BestFit(name, 24, ui.theme().fontHeading - 10);
        GameObject* line =
            Place(ui, &node->transform(), "Description", Raised(layout.description, lip));
        UI::Text* text =
            ui.LocalizedLabel(line, ModeLabel::kDescriptionKeys[i], ui.theme().fontSmall - 2,
                              Color(1, 1, 1, 0.88f), TextAnchor::MiddleLeft, false);
        UiFactory::BestFit(text, 16, ui.theme().fontSmall - 2);
        GameObject* check = Place(ui, &node->transform(), "Check", Raised(layout.check, lip));
        ui.Icon(check, IconKind::Check);
        check->SetActive(false);

        auto* toggle = node->AddComponent<UI::Toggle>();
        toggle->SetTransition(UI::Transition::Scale);
        // The two graphics have different roles: the target graphic is the card's normal face,
        // while the other is the overlay that the toggle shows when it is on.
        toggle->SetTargetGraphic(face);
        toggle->SetGraphic(chosenFace);
        toggle->SetGroup(group);
        node->AddComponent<SoundButton>();
        Ref<GameObject> mark(check);
        // Changing the choice concerns two toggles: the old card hears false and drops its tick,
        // the new one hears true and shows it. The popup is told the value but not the card, so it
        // has to look at its own toggles.
        toggle->onValueChanged.Subscribe([self, mark](bool isOn) {
            if (mark) mark->SetActive(isOn);
            if (self) self->OnModeValueChanged(isOn);
        });
        toggles[i] = toggle;
    }
    // Follows the order of kModes: index 0 is classic, 1 timed, 2 bomb and 3 daily.
    popup->classicModeToggle = toggles[0];
    popup->timedModeToggle = toggles[1];
    popup->bombModeToggle = toggles[2];
    popup->dailyToggle = toggles[3];

    UI::Button* play = Sounded(ui.LocalizedTextButton(
        card.content, "ModePlayButton", "Play", ButtonStyle::Primary, layout.play.anchor,
        layout.play.position, layout.play.size, IconKind::Play));
    play->onClick.Subscribe([self] {
        if (self) self->Hide(false);
        // The mode comes from the game manager, not from the toggles, so the choice must have
        // reached the manager before this click. Without a manager it falls back to classic.
        const GameMode mode =
            GameManager::Instance() ? GameManager::Instance()->GetGameMode() : GameMode::CLASSIC;
        // Captures nothing and finds the menu screen when called, so it can be kept and run after
        // this handler and the popup are finished.
        auto start = [] {
            if (MenuScreen* menu = Menu()) menu->OnEventPlay();
        };
        // The timed and bomb modes say their rule before their first game.
        if (!ModeIntroPopup::OfferBeforePlay(mode, start)) start();
    });
}
