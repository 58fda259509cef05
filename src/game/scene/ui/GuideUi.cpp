/*
 * Builds the two teaching aids of the interface, the tutorial line over the board and the "How to
 * Play" popup, and leaves the line and the rule groups hidden. The nodes made here are handed to a
 * TutorialHint and a ModeIntroPopup component, which hold them from then on; after the build only
 * the play button's click handler still runs from here. The play screen has to be registered with
 * the screen manager beforehand, because the tutorial line is hung on it.
 */
#include "game/scene/ui/GuideUi.h"

#include <array>
#include <string>

#include "common/framework/ScreenManager.h"
#include "game/menus/ModeIntroPopup.h"
#include "game/menus/ModeLabel.h"
#include "game/menus/SoundButton.h"
#include "game/scene/BoardBuilder.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/PopupUi.h"
#include "game/scene/ui/TutorialHint.h"
#include "game/scene/ui/WorldAnchoredRect.h"
#include "platform/engine/Painter.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
constexpr Vector2 kIntroSize{880, 940};
constexpr float kIntroDisc = 230;
// The board's top edge: the line stands on it, in the room the timed mode's bar takes in its
// games (a landscape window leaves little more than a line's height under the score).
constexpr float kHintY = BoardBuilder::kBoardCentreY + 5.22f;
// Over the timed mode's bar, when a first game in that mode starts with the tutorial; in a
// landscape window the line's bottom is this far under the board's centre instead, between the
// board and the tray.
constexpr float kHintRaise = 1.25f;
// With the board's centre at c this is c - 6.37: 5.22 down mirrors the top edge used by kHintY,
// and 1.15 more clears it.
constexpr float kHintUnderBoard = BoardBuilder::kBoardCentreY - 5.22f - 1.15f;
}  // namespace

void GuideUi::Build(InterfaceContext& context) {
    BuildTutorialHint(context);
    BuildModeIntro(context);
}

void GuideUi::BuildTutorialHint(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    Transform* parent = context.screens;
    // Without a registered play screen the line goes straight onto the screens layer, so the build
    // still completes.
    if (Quillon::Common::Screen* play = context.screenManager.GetScreenById("play"))
        parent = &play->transform();
    // The pivot is the bottom centre, so the 64 units of height rise from the followed edge
    // instead of straddling it.
    GameObject* holder = ui.Node(parent, "TutorialHint", {0.5f, 0.5f}, {0, 0}, {0, 64}, {0.5f, 0});
    auto* follow = holder->AddComponent<WorldAnchoredRect>();
    follow->left = {-4.6f, kHintY, 0};
    follow->right = {4.6f, kHintY, 0};
    GameObject* line = ui.Fill(&holder->transform(), "Line");
    UI::Text* text =
        UiFactory::BestFit(ui.Label(line, "", ui.theme().fontBody + 2, ui.theme().textPrimary), 20);
    text->SetShadow(true, ui.theme().shadow, {0, -3});
    text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    // Only the child is switched off; WorldAnchoredRect and TutorialHint sit on the holder, which
    // stays active.
    line->SetActive(false);
    auto* hint = holder->AddComponent<TutorialHint>();
    hint->text = text;
    hint->place = follow;
    hint->baseY = kHintY;
    hint->raise = kHintRaise;
    hint->underBoardY = kHintUnderBoard;
    // Searched once, under the same parent as the line: a "TimeBar" added after this call is not
    // picked up.
    hint->timeBar = UiFactory::FindByName(*parent, "TimeBar");
    // The steps of the classic tutorial: a row, a column, both at once.
    hint->keys = {"Drag the piece to fill the row", "Fill the column to clear it",
                  "Fill a row and a column at once"};
}

void GuideUi::BuildModeIntro(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, ModeIntroPopup::kId, "How to Play", kIntroSize);
    auto* popup = PopupUi::Attach<ModeIntroPopup>(context, card, ModeIntroPopup::kId);
    PopupUi::CloseButton(context, card, *popup);
    Transform* body = card.content;

    struct Rule {
        GameMode mode;
        IconKind icon;
        const char* text;
    };
    // The mode's enum value, not the position in this table, selects the name key and the popup's
    // slot, so entries can be reordered freely.
    static constexpr std::array<Rule, 2> kRules = {{
        {GameMode::TIMED, IconKind::Clock,
         "Clear lines to fill the time bar; it runs down slowly by itself. When it is full, every "
         "block drops to the floor and the rows it completes are cleared."},
        {GameMode::BOMB, IconKind::Bomb,
         "Every fifth piece puts a bomb on the board. Clear its row or column before its count "
         "reaches zero, or it explodes and the game ends."},
    }};
    const int discPx = ui.Pixels(kIntroDisc);
    const SpritePtr disc = ui.Sprite(
        "mode_intro_disc", discPx, discPx,
        [discPx](const ArtFactory& a) { return a.RoundButton(ButtonStyle::Accent, discPx); });
    for (const Rule& rule : kRules) {
        const auto index = static_cast<size_t>(rule.mode);
        GameObject* group = ui.Fill(body, std::string("Rule") + ModeLabel::kNameKeys[index]);
        // Offsets run down from the group's top: the disc at -(115 + 10) = -125, the name at -290,
        // the rule text at -350. A larger kIntroDisc pushes all three down.
        GameObject* discNode = ui.Node(&group->transform(), "Disc", {0.5f, 1},
                                       {0, -kIntroDisc * 0.5f - 10}, {kIntroDisc, kIntroDisc});
        ui.Picture(discNode, disc)->SetRaycastTarget(false);
        ui.Icon(ui.Node(&discNode->transform(), "Icon", {0.5f, 0.5f}, {0, 6},
                        {kIntroDisc * 0.56f, kIntroDisc * 0.56f}),
                rule.icon);
        GameObject* name = ui.Node(&group->transform(), "Name", {0.5f, 1}, {0, -kIntroDisc - 60},
                                   {kIntroSize.x - 160, 80});
        ui.LocalizedLabel(name, ModeLabel::kNameKeys[index], theme.fontHeading, theme.textOnLight);
        GameObject* text = ui.Node(&group->transform(), "Rule", {0.5f, 1}, {0, -kIntroDisc - 120},
                                   {kIntroSize.x - 160, 300}, {0.5f, 1});
        UI::Text* line =
            ui.LocalizedLabel(text, rule.text, theme.fontBody, theme.textOnLight.WithAlpha(0.85f),
                              TextAnchor::UpperCenter, false);
        line->SetLineSpacing(1.1f);
        // The groups fill the same body and would overlap, so each starts hidden and is handed to
        // the popup under its mode's index.
        group->SetActive(false);
        popup->rules[index] = group;
    }
    UI::Button* play =
        ui.LocalizedTextButton(body, "ModeIntroPlayButton", "Play", ButtonStyle::Primary, {0.5f, 0},
                               {0, 74}, {440, 132}, IconKind::Play);
    play->gameObject().AddComponent<SoundButton>();
    UiFactory::FitLabel(play);
    // The click handler outlives this function, so it holds a Ref and tests it instead of keeping
    // the bare pointer.
    Ref<ModeIntroPopup> self(popup);
    play->onClick.Subscribe([self] {
        if (self) self->OnEventPlay();
    });
}
