/*
 * Assembles two popups: the scrolling list of achievements and the notice that a new one can be
 * claimed. Both follow the same path: make a card, attach the popup's component to it, then create
 * the widgets and store in the component those it has to change later. The list holds no rows yet.
 * It gets a prefab whose callback runs BuildRow, and that fills the fields of an AchievementItem
 * with the nodes of one row. Claim buttons call back into the component that owns them, the row's
 * item or the notice's popup.
 */
#include "game/scene/ui/AchievementsUi.h"

#include "game/menus/SoundButton.h"
#include "game/meta/AchievementItem.h"
#include "game/meta/AchievementPopup.h"
#include "game/meta/NewAchievementPopup.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/MetaWidgets.h"
#include "game/scene/ui/PopupUi.h"
#include "platform/engine/Painter.h"
#include "platform/engine/ui/Slider.h"

using namespace platform;
using Fill = Painter::Fill;
using W = MetaWidgets;

namespace {

// Builds one row under root. The AchievementItem is added first because the rest of the function
// hands it each part that varies from row to row; parts that stay the same, such as the discs, are
// not kept.
void BuildRow(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    const AchievementLayout layout;
    UiFactory& ui = *art->ui;
    const Theme& theme = ui.theme();
    auto* item = root.AddComponent<AchievementItem>();
    item->background = W::RowBackground(ui, root, layout.row, art->achievementRow);

    // Neither the disc nor the glyph takes raycasts, so a touch that lands on them is not caught
    // by these pictures.
    GameObject* disc = W::Child(ui, root, "IconDisc", layout.iconDisc);
    ui.Picture(disc, art->iconDisc)->SetRaycastTarget(false);
    GameObject* glyph = W::Child(ui, *disc, "Icon", layout.icon);
    item->icon = ui.Picture(glyph, art->gameGoalIcon);
    item->icon->SetRaycastTarget(false);
    item->icon->SetPreserveAspect(true);
    // The item keeps both goal pictures, while the glyph above starts with the one for the games
    // goal.
    item->gameGoalIcon = art->gameGoalIcon;
    item->scoreGoalIcon = art->scoreGoalIcon;

    GameObject* name = W::Child(ui, root, "Name", layout.name);
    item->nameText =
        ui.Label(name, "", theme.fontBody - 4, theme.textOnLight, TextAnchor::MiddleLeft);
    // One line, shrunk to fit: long translations must not spill onto the progress bar.
    item->nameText->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    // The upper limit equals the label's own size, so fitting can only shrink a name, down to 18
    // at the least, and never enlarges a short one.
    item->nameText->SetResizeTextForBestFit(true);
    item->nameText->SetResizeTextSizes(18, theme.fontBody - 4);

    GameObject* bar = W::Child(ui, root, "Progress", layout.progress);
    UI::Image* track = ui.Picture(bar, art->progressTrack);
    track->SetType(ImageType::Sliced);
    track->SetRaycastTarget(false);
    // The fill is a child stretched over the track, and the slider below resizes it through
    // SetFillRect. Both pictures are sliced so that their ends keep their shape at different
    // widths.
    GameObject* fill = ui.Fill(&bar->transform(), "Fill");
    UI::Image* fillImage = ui.Picture(fill, art->progressFill);
    fillImage->SetType(ImageType::Sliced);
    fillImage->SetRaycastTarget(false);
    // The slider serves only as a progress bar: it has no transition and is not interactable, so
    // the player can't drag it. The first value is set without notifying listeners.
    auto* slider = bar->AddComponent<UI::Slider>();
    slider->SetTransition(UI::Transition::None);
    slider->SetInteractable(false);
    slider->SetFillRect(&fill->transform());
    slider->SetValueWithoutNotify(0);
    item->progress = slider;

    GameObject* reward = W::Child(ui, root, "Reward", layout.reward);
    ui.Picture(reward, art->rewardDisc)->SetRaycastTarget(false);
    GameObject* rewardGlyph = W::Child(ui, *reward, "Icon", layout.rewardIcon);
    // The first booster icon and the "x 1" below are only starting content; the item holds both
    // widgets, so they can be changed for each achievement.
    item->rewardIcon = ui.Picture(rewardGlyph, art->boosterIcons[0]);
    item->rewardIcon->SetRaycastTarget(false);
    item->rewardIcon->SetPreserveAspect(true);
    GameObject* count = W::Child(ui, root, "RewardCount", layout.rewardCount);
    item->rewardText = ui.Label(count, "x 1", theme.fontSmall, theme.textOnLight);

    GameObject* claimNode = W::Child(ui, root, "ClaimButton", layout.claim);
    UI::Image* claimFace = ui.Picture(claimNode, art->claim);
    GameObject* claimLabel = ui.Fill(&claimNode->transform(), "Label");
    // The bottom edge is raised by a tenth of the button's height and the top edge stays, so the
    // text is centred 5% of that height above the button's middle. The side insets keep it off the
    // rounded ends.
    claimLabel->transform().SetOffsetMin({layout.claimLabelInset, layout.claim.size.y * 0.1f});
    claimLabel->transform().SetOffsetMax({-layout.claimLabelInset, 0});
    UI::Text* claimText =
        W::Localize(ui.Label(claimLabel, "Claim", theme.fontSmall + 4, theme.textPrimary));
    claimText->SetResizeTextForBestFit(true);
    claimText->SetResizeTextSizes(18, theme.fontSmall + 4);
    claimText->SetShadow(true, theme.shadow, {0, -2});
    auto* claim = claimNode->AddComponent<UI::Button>();
    claim->SetTransition(UI::Transition::Scale);
    claim->SetTargetGraphic(claimFace);
    claimNode->AddComponent<SoundButton>();
    item->claimButton = claim;
    W::OnClick(claim, Ref<AchievementItem>(item), &AchievementItem::OnClickClaim);

    // The "Claimed" label is a child of the tick, so switching the tick's node on or off shows or
    // hides both. A new row starts with them hidden.
    GameObject* tick = W::Child(ui, root, "Tick", layout.tick);
    item->tickIcon = ui.Picture(tick, art->tick);
    item->tickIcon->SetRaycastTarget(false);
    GameObject* claimed = W::Child(ui, *tick, "Claimed", layout.claimed);
    W::Localize(ui.Label(claimed, "Claimed", theme.fontSmall - 4, MetaArt::kMuted));
    tick->SetActive(false);
}

}  // namespace

// Only the list needs the shared MetaArt handle; the notice paints its pictures through the
// context's UiFactory.
void AchievementsUi::Build(InterfaceContext& context, const std::shared_ptr<MetaArt>& art) {
    BuildListPopup(context, art);
    BuildNewAchievementPopup(context);
}

// The close button is made after Attach because it needs the popup component that it closes.
void AchievementsUi::BuildListPopup(InterfaceContext& context,
                                    const std::shared_ptr<MetaArt>& art) {
    const AchievementLayout layout;
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "achievement", "Achievements", layout.card);
    auto* popup = PopupUi::Attach<AchievementPopup>(context, card, "achievement");
    PopupUi::CloseButton(context, card, *popup);
    GameObject* view = ui.Fill(card.content, "List");
    // The view is stretched over the card's content, so these offsets move its edges: with
    // positive layout values it reaches past the content at both sides and below, and its top edge
    // comes down by listTop.
    view->transform().SetOffsetMin({-layout.listOutset, -layout.listBottom});
    view->transform().SetOffsetMax({layout.listOutset, -layout.listTop});
    // ScrollList returns the content node and hands back the scroll rect through this variable;
    // the popup keeps both.
    UI::ScrollRect* scroll = nullptr;
    popup->listContent = W::ScrollList(ui, view, scroll);
    popup->listScrollRect = scroll;
    // The callback captures the shared pointer by value, so the art lives as long as the prefab
    // that may still build rows after this function has returned. Capturing the parameter by
    // reference would leave it dangling.
    popup->achievementItem =
        W::MakePrefab("AchievementItem", [art](GameObject& root) { BuildRow(art, root); });
}

// The glow is made first, then the disc and the text, so that the halo lies behind them.
void AchievementsUi::BuildNewAchievementPopup(InterfaceContext& context) {
    const NewAchievementLayout layout;
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    PopupCard card = PopupUi::MakeCard(context, "new_achievement", "New Achievement!", layout.card);
    auto* popup = PopupUi::Attach<NewAchievementPopup>(context, card, "new_achievement");
    Transform* body = card.content;

    GameObject* glow = Place(ui, body, "Glow", layout.glow);
    const int haloPx = ui.Pixels(layout.glow.size.x);
    // The painter captures the pixel size by value and so does not depend on this function's
    // locals. The gradient runs from 0.9 alpha at the centre to 0 of the same colour at the rim,
    // which lets the halo fade out with no visible edge.
    const auto paintHalo = [haloPx] {
        Image halo(haloPx, haloPx);
        Painter p(halo);
        const float s = static_cast<float>(halo.width);
        p.FillCircle({s / 2, s / 2}, s / 2,
                     Fill::Radial({s / 2, s / 2}, s / 2, Color::Hex(0xFFE27A, 0.9f),
                                  Color::Hex(0xFFE27A, 0)));
        return halo;
    };
    ui.Picture(glow, MetaArt::Picture(ui, "new_achievement_glow", haloPx, haloPx, paintHalo))
        ->SetRaycastTarget(false);
    GameObject* disc = Place(ui, body, "TrophyDisc", layout.trophyDisc);
    ui.Picture(disc,
               MetaArt::DiscPicture(ui, "new_achievement_disc", ui.Pixels(layout.trophyDisc.size.x),
                                    Color::Hex(0x8E7BFF), Color::Hex(0x5A47E0), Color::white(),
                                    ui.Pixels(layout.trophyDiscRim)))
        ->SetRaycastTarget(false);
    // The trophy is a child of the disc, so layout.trophy is relative to the disc and not to the
    // card.
    ui.Icon(Place(ui, &disc->transform(), "Trophy", layout.trophy), IconKind::Trophy);
    GameObject* text = Place(ui, body, "NotifyText", layout.text);
    popup->notifyText =
        UiFactory::BestFit(W::Localize(ui.Label(text, "You reached a new goal. Claim your reward!",
                                                theme.fontBody + 4, theme.textOnLight)),
                           26);
    popup->notifyText->SetLineSpacing(1.1f);
    UI::Button* claim = SoundButton::On(ui.LocalizedTextButton(
        body, "NewAchievementClaim", "Claim", ButtonStyle::Primary, layout.claim.anchor,
        layout.claim.position, layout.claim.size, IconKind::Check));
    W::OnClick(claim, Ref<NewAchievementPopup>(popup), &NewAchievementPopup::OnClickClaim);
}
