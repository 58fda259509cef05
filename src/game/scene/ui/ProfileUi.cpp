/*
 * Assembles the profile popup and leaves it closed, its numbers at zero and its range label empty
 * until ProfilePopup and ScoreChart fill them. Build takes the frame from PopupUi, hangs the best
 * score, the tabs, the range label, the chart panel and the rank button on the card's content, and
 * stores in the popup and the chart the parts they change later. The chart is given templates for
 * a point, a line and a date rather than finished points. Tab changes travel back to the popup
 * through a Ref.
 */
#include "game/scene/ui/ProfileUi.h"

#include <string>

#include "game/menus/SoundButton.h"
#include "game/meta/ProfilePopup.h"
#include "game/meta/ScoreChart.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/MetaWidgets.h"
#include "game/scene/ui/PopupUi.h"

using namespace platform;
using W = MetaWidgets;

namespace {

// Template of one point on the chart. The root is an invisible square that takes the touch, so the
// area that can be pressed is set by `hit` and not by the size of the dot. Both pictures are
// closed to touches, which leaves the root as what a press lands on. The selected mark is made
// before the dot and so is drawn behind it.
void BuildChartPoint(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    const ProfileLayout layout;
    UiFactory& ui = *art->ui;
    root.transform().SetSizeDelta({layout.hit, layout.hit});
    ui.Tint(&root, Color(1, 1, 1, 0), true);
    auto* point = root.AddComponent<ScorePoint>();
    GameObject* selected =
        W::Child(ui, root, "Selected", {{0.5f, 0.5f}, {0, 0}, {layout.selected, layout.selected}});
    point->selectedImage = ui.Picture(selected, art->chartSelected);
    point->selectedImage->SetRaycastTarget(false);
    GameObject* dot = W::Child(ui, root, "Dot", {{0.5f, 0.5f}, {0, 0}, {layout.dot, layout.dot}});
    ui.Picture(dot, art->chartDot)->SetRaycastTarget(false);
    GameObject* label = W::Child(ui, root, "Score", layout.pointScore);
    point->scoreText = ui.Label(label, "0", ui.theme().fontSmall + 2, ui.theme().textOnLight,
                                TextAnchor::MiddleCenter, false);
}

// Template of one stroke of the chart's line. It starts as a square, `line` units on a side; no
// length or angle is set here. It takes no touches, so a stroke that crosses a point cannot block
// the press on it.
void BuildChartLine(GameObject& root) {
    const ProfileLayout layout;
    root.transform().SetSizeDelta({layout.line, layout.line});
    auto* line = root.AddComponent<UI::Image>();
    line->SetColor(MetaArt::kChartColor);
    line->SetRaycastTarget(false);
}

// Template of one date under the chart. With the pivot at the middle of its top edge, the label
// hangs down from the position it is given and stays centred on it.
void BuildDateLabel(const std::shared_ptr<MetaArt>& art, GameObject& root) {
    UiFactory& ui = *art->ui;
    root.transform().SetSizeDelta(ProfileLayout{}.dateLabel);
    root.transform().SetPivot({0.5f, 1});
    ui.Label(&root, "", ui.theme().fontSmall, MetaArt::kMuted, TextAnchor::MiddleCenter, false);
}

// The plotted area in a light panel, with guides at the bottom, middle and top of its range.
ScoreChart* BuildChart(UiFactory& ui, const std::shared_ptr<MetaArt>& art, Transform* body,
                       float y) {
    const ProfileLayout layout;
    const Vector2 size = layout.chartPanel;
    GameObject* panel = ui.Node(body, "ChartPanel", {0.5f, 1}, {0, y}, size, {0.5f, 1});
    ui.Picture(panel, MetaArt::PanelPicture(ui, "chart_panel", ui.Pixels(size.x), ui.Pixels(size.y),
                                            ui.Pixels(layout.chartRadius), MetaArt::kRowTop,
                                            Color::Hex(0xF0F1FF), MetaArt::kRowBorder,
                                            static_cast<float>(ui.Pixels(layout.chartBorder))));
    GameObject* plot = ui.Fill(&panel->transform(), "Chart");
    // The offsets count from the panel's corners, so the left and bottom insets are positive and
    // the right and top ones negative. The guides below use the same insets, and a change here
    // must reach them too.
    plot->transform().SetOffsetMin({layout.chartLeft, layout.chartBottom});
    plot->transform().SetOffsetMax({-layout.chartRight, -layout.chartTop});
    // Behind the chart's own objects.
    const float plotHeight = size.y - layout.chartTop - layout.chartBottom;
    // The guides split the range above the baseline in halves. With a plot 400 high and a baseline
    // of 40, for example, they lie 40, 220 and 400 above the plot's bottom edge, the last one on
    // its top edge.
    for (int i = 0; i < 3; ++i) {
        const float guideY = layout.chartBottom + ScoreChart::kBaseline +
                             (plotHeight - ScoreChart::kBaseline) * 0.5f * i;
        GameObject* guide =
            ui.Node(&panel->transform(), "Guide" + std::to_string(i), {0.5f, 0}, {0, guideY},
                    {size.x - 2 * layout.chartLeft, layout.guideHeight});
        ui.Tint(guide, MetaArt::kGuide, false);
        // The plot was made first, so each guide has to be moved in front of it in the list of
        // children to be drawn under it.
        guide->transform().SetAsFirstSibling();
    }
    // The component sits on the panel, but the root it works in is the inset plot, which keeps the
    // panel's border and margins out of the plotted area.
    auto* chart = panel->AddComponent<ScoreChart>();
    chart->chartRoot = &plot->transform();
    // The builder holds its own share of the art, so the art stays alive for as long as the
    // builder does.
    chart->scorePointTemplate =
        W::MakePrefab("ScorePoint", [art](GameObject& root) { BuildChartPoint(art, root); });
    chart->scoreLineTemplate =
        W::MakePrefab("ScoreLine", [](GameObject& root) { BuildChartLine(root); });
    chart->dateTextTemplate =
        W::MakePrefab("DateText", [art](GameObject& root) { BuildDateLabel(art, root); });
    return chart;
}

}  // namespace

void ProfileUi::Build(InterfaceContext& context, const std::shared_ptr<MetaArt>& art) {
    const ProfileLayout layout;
    const TabsLayout tabsLayout;
    UiFactory& ui = context.ui;
    const Theme& theme = ui.theme();
    // The order of these steps matters: MakeCard makes the root that Attach puts the popup
    // component on, and the close button and the Ref both need that component.
    PopupCard card = PopupUi::MakeCard(context, "profile", "Profile", layout.card);
    auto* popup = PopupUi::Attach<ProfilePopup>(context, card, "profile");
    PopupUi::CloseButton(context, card, *popup);
    Ref<ProfilePopup> self(popup);
    Transform* body = card.content;

    // The best score, in the dark pill the home screen uses for it.
    GameObject* pill = Place(ui, body, "BestScore", layout.best);
    const int pillW = ui.Pixels(layout.best.size.x), pillH = ui.Pixels(layout.best.size.y);
    ui.Picture(pill, ui.Sprite("profile_best", pillW, pillH, [pillW, pillH](const ArtFactory& a) {
        return a.ProgressTrack(pillW, pillH);
    }));
    ui.Icon(Place(ui, &pill->transform(), "Crown", layout.crown), IconKind::Crown);
    GameObject* caption = Place(ui, &pill->transform(), "Caption", layout.caption);
    UI::Text* captionText =
        UiFactory::BestFit(W::Localize(ui.Label(caption, "Best Score", theme.fontSmall,
                                                theme.textSecondary, TextAnchor::MiddleLeft)),
                           18);
    // One line that shrinks: wrapped, a long caption ran onto the score below it.
    captionText->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
    GameObject* number = Place(ui, &pill->transform(), "Number", layout.number);
    popup->bestScoreText = UiFactory::BestFit(
        ui.Label(number, "0", theme.fontHeading + 6, theme.textAccent, TextAnchor::MiddleLeft), 28);

    const std::array<UI::Toggle*, 3> tabs =
        W::Tabs(ui, *art, body, layout.TabsY(), {"WeekButton", "MonthButton", "YearButton"},
                {"Week", "Month", "Year"});
    // Toggles are matched to fields by index alone, so the names, the captions and these three
    // lines must keep the same order.
    popup->weekButton = tabs[0];
    popup->monthButton = tabs[1];
    popup->yearButton = tabs[2];
    for (UI::Toggle* toggle : tabs) {
        // One handler serves the three tabs and passes on just the new value, not which tab sent
        // it. It does nothing once the Ref is empty.
        toggle->onValueChanged.Subscribe([self](bool value) {
            if (self) self->OnToggleButtonValueChanged(value);
        });
    }

    // Heights run downwards from the card's top as negative numbers, so subtracting moves a part
    // lower: with a range label at -200 and a chartBelowRange of 60, the panel's top would be at
    // -260.
    const float rangeY = layout.RangeY(tabsLayout);
    GameObject* range = ui.Node(body, "RangeText", {0.5f, 1}, {0, rangeY}, layout.range, {0.5f, 1});
    UI::Text* rangeText = ui.Label(range, "", theme.fontHeading - 6, theme.textOnLight);

    ScoreChart* chart = BuildChart(ui, art, body, rangeY - layout.chartBelowRange);
    // The range label is a child of the card's content, not of the chart's panel, yet it is the
    // chart that holds it.
    chart->rangeText = rangeText;
    popup->scoreChart = chart;

    UI::Button* rank = SoundButton::On(
        ui.LocalizedTextButton(body, "RankButton", "Rank", ButtonStyle::Primary, layout.rank.anchor,
                               layout.rank.position, layout.rank.size, IconKind::Trophy));
    W::OnClick(rank, self, &ProfilePopup::ShowRankPopup);
}
