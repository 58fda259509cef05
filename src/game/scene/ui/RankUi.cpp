/*
 * Assembles the rank popup and leaves it closed, with the player's own row, the demo notice and
 * the loading indicator hidden. BuildRow describes one row of the board; Build turns it into a
 * prefab, hands that to RankPopup for the scrolling list and makes the pinned row from it at once.
 * The list fills the room between the tabs and the pinned row, and its edges are worked out from
 * the sizes of both. Tab changes reach the popup through a Ref.
 */
#include "game/scene/ui/RankUi.h"

#include "common/presentation/UIAnimation.h"
#include "game/meta/RankItem.h"
#include "game/meta/RankPopup.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/MetaWidgets.h"
#include "game/scene/ui/PopupUi.h"
#include "platform/engine/Painter.h"

using namespace platform;
using Quillon::Common::UIAnimation;
using W = MetaWidgets;

namespace {

// Template of one board row, shared by the list and the pinned row, so a change here shows in
// both. Children are drawn in the order they are made, which is why the two backgrounds come
// before the rank, the picture, the name and the score.
void BuildRow(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    const RankLayout layout;
    UiFactory& ui = *art->ui;
    const Theme& theme = ui.theme();
    auto* item = root.AddComponent<RankItem>();
    item->background = W::RowBackground(ui, root, layout.row, art->rankRow);
    GameObject* self = ui.Fill(&root.transform(), "BackgroundSelf");
    item->backgroundSelf = ui.Picture(self, art->rankRowSelf);
    item->backgroundSelf->SetRaycastTarget(false);
    // The tag is a child of the highlighted background, so switching that one object shows or
    // hides both, and RankItem needs no field for the tag.
    GameObject* you = W::Child(ui, *self, "You", layout.you);
    ui.Picture(you, art->youTag)->SetRaycastTarget(false);
    UI::Text* youText = W::Localize(ui.Label(ui.Fill(&you->transform(), "Label"), "You",
                                             theme.fontSmall - 4, theme.textPrimary));
    youText->SetResizeTextForBestFit(true);
    youText->SetResizeTextSizes(14, theme.fontSmall - 4);
    self->SetActive(false);

    GameObject* rank = W::Child(ui, root, "Rank", layout.rank);
    item->rankText = ui.Label(rank, "", theme.fontBody + 4, theme.textOnLight);
    // Best fit picks a size between the two limits, so a long rank shrinks, down to 18, to stay in
    // its column. The name below is treated the same way.
    item->rankText->SetResizeTextForBestFit(true);
    item->rankText->SetResizeTextSizes(18, theme.fontBody + 4);
    GameObject* avatar = W::Child(ui, root, "Avatar", layout.avatar);
    item->playerIcon = ui.Picture(avatar, art->avatar);
    item->playerIcon->SetRaycastTarget(false);
    // The mark hangs on the picture and moves with it. It starts hidden, so a row has to switch it
    // on.
    GameObject* verified = W::Child(ui, *avatar, "Verified", layout.verified);
    item->verifiedMark = ui.Picture(verified, art->tick);
    item->verifiedMark->SetRaycastTarget(false);
    verified->SetActive(false);
    GameObject* name = W::Child(ui, root, "Name", layout.name);
    item->nameText =
        ui.Label(name, "", theme.fontBody - 2, theme.textOnLight, TextAnchor::MiddleLeft, false);
    item->nameText->SetResizeTextForBestFit(true);
    item->nameText->SetResizeTextSizes(18, theme.fontBody - 2);
    GameObject* score = W::Child(ui, root, "Score", layout.score);
    item->scoreText =
        ui.Label(score, "", theme.fontBody + 2, MetaArt::kScoreOnLight, TextAnchor::MiddleRight);
}

// A turning arc over "Loading...", in the middle of the list.
GameObject* BuildLoading(UiFactory& ui, Transform* list) {
    const RankLayout layout;
    GameObject* loading = Place(ui, list, "Loading", layout.loading);
    GameObject* spinner = Place(ui, &loading->transform(), "Spinner", layout.spinner);
    const int arcPx = ui.Pixels(layout.spinner.size.x);
    const auto paintArc = [arcPx] {
        Image arc(arcPx, arcPx);
        Painter p(arc);
        const float s = static_cast<float>(arc.width);
        // The pale ring and the arc share centre, radius and width, so the arc lies exactly on the
        // ring. It covers just part of the circle, as a full one would not be seen to turn.
        p.FillRing({s / 2, s / 2}, s * 0.4f, s * 0.12f, Color::Hex(0xE2E4FB));
        p.FillArc({s / 2, s / 2}, s * 0.4f, s * 0.12f, -90, 250, MetaArt::kChartColor);
        return arc;
    };
    ui.Picture(spinner, MetaArt::Picture(ui, "rank_spinner", arcPx, arcPx, paintArc))
        ->SetRaycastTarget(false);
    // One full turn takes 1.2 seconds. It ends at -360 degrees, which looks the same as 0, so the
    // repeat shows no jump.
    UIAnimation* spin = UIAnimation::RotationZ(spinner->transform(), 0, -360, 1.2f);
    spin->loopType = UIAnimation::LoopType::Repeat;
    spin->Play();
    GameObject* caption = Place(ui, &loading->transform(), "Caption", layout.loadingCaption);
    W::Localize(ui.Label(caption, "Loading...", ui.theme().fontBody, MetaArt::kMuted));
    loading->SetActive(false);
    return loading;
}

}  // namespace

void RankUi::Build(InterfaceContext& context, const std::shared_ptr<MetaArt>& art) {
    const RankLayout layout;
    const TabsLayout tabsLayout;
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "rank", "Rank", layout.card);
    auto* popup = PopupUi::Attach<RankPopup>(context, card, "rank");
    PopupUi::CloseButton(context, card, *popup);
    Ref<RankPopup> self(popup);
    Transform* body = card.content;

    const std::array<UI::Toggle*, 3> tabs =
        W::Tabs(ui, *art, body, layout.tabsY, {"TodayButton", "WeekButton", "MonthButton"},
                {"Today", "This Week", "This Month"});
    // Matched by index: the order of the names and captions above decides which toggle each field
    // gets.
    popup->todayButton = tabs[0];
    popup->weekButton = tabs[1];
    popup->monthButton = tabs[2];
    for (UI::Toggle* toggle : tabs) {
        toggle->onValueChanged.Subscribe([self](bool value) {
            if (self) self->OnToggleButtonValueChanged(value);
        });
    }

    // The list between the tabs and the pinned row.
    const float pinnedHeight = layout.row.y + layout.pinnedMargin;
    GameObject* view = ui.Fill(body, "List");
    // The bottom edge clears the pinned row: with a row 100 high, a pinnedMargin of 20 and a
    // listAbovePinned of 10, for example, the list would start 130 above the content's bottom. The
    // negative left offset and the positive right one make the list wider than the content by
    // listOutset on each side.
    view->transform().SetOffsetMin({-layout.listOutset, pinnedHeight + layout.listAbovePinned});
    view->transform().SetOffsetMax(
        {layout.listOutset, -(tabsLayout.track.y + layout.listBelowTabs)});
    // ScrollList sets this pointer through its reference parameter and returns the content. The
    // popup needs both: the content to put rows in, the scroll to move them.
    UI::ScrollRect* scroll = nullptr;
    popup->listContent = W::ScrollList(ui, view, scroll);
    popup->listScrollRect = scroll;
    // Has to be set before the pinned row is made further down, which is instantiated from it.
    popup->rankItem = W::MakePrefab("RankItem", [art](GameObject& root) { BuildRow(art, root); });
    GameObject* demo =
        ui.Node(body, "DemoNotice", {0.5f, 1}, {0, -(tabsLayout.track.y + layout.demoBelowTabs)},
                {layout.row.x, layout.demoNoticeHeight}, {0.5f, 1});
    UI::Text* demoText = W::Localize(ui.Label(demo, "Offline demo board — made-up players",
                                              ui.theme().fontSmall, MetaArt::kMuted,
                                              TextAnchor::MiddleCenter, false));
    demoText->SetResizeTextForBestFit(true);
    demoText->SetResizeTextSizes(18, ui.theme().fontSmall);
    popup->demoNotice = demo;
    // Hidden until the popup finds that the board is a demo one.
    demo->SetActive(false);

    // The holder keeps the place at the bottom of the card, and the row inside it is what gets
    // switched on and off.
    GameObject* pinnedHolder =
        ui.Node(body, "SelfRank", {0.5f, 0}, {0, layout.pinnedY}, layout.row, {0.5f, 0});
    RankItem* pinned = Instantiate<RankItem>(popup->rankItem, &pinnedHolder->transform());
    // The prefab may carry other anchors, so the copy is centred afresh. Its holder has the size
    // of a row, so the two coincide.
    pinned->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pinned->transform().SetPivot({0.5f, 0.5f});
    pinned->transform().SetAnchoredPosition({0, 0});
    popup->selfRankItem = pinned;
    pinned->gameObject().SetActive(false);

    // The indicator is a child of the view and not of the scrolled content, so it stays in place
    // while rows move. Being made after the list, it is drawn over it.
    popup->rankLoadingIndicator = BuildLoading(ui, &view->transform());
}
