/*
 * Shows the player's best score and drives a ScoreChart from three tab toggles. Showing the popup
 * marks the toggle of the remembered tab and draws it. After that, a toggle change updates
 * statisticType, and DrawTab turns that field into one of the chart's three draw calls. The rank
 * board is opened with this popup's id, so that it can hide this popup and bring it back.
 */
#include "game/meta/ProfilePopup.h"

#include <string>

#include "common/framework/PopupManager.h"
#include "game/flow/GameManager.h"

using Quillon::Common::PopupData;
using Quillon::Common::PopupManager;

void ProfilePopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    RefreshTabs();
    const GameManager* game = GameManager::Instance();
    if (bestScoreText) bestScoreText->SetText(std::to_string(game ? game->BestScore() : 0));
}

platform::UI::Toggle* ProfilePopup::ToggleOf(StatisticType type) const {
    switch (type) {
        case StatisticType::Week:
            return weekButton.get();
        case StatisticType::Month:
            return monthButton.get();
        case StatisticType::Year:
            return yearButton.get();
    }
    return nullptr;
}

void ProfilePopup::RefreshTabs() {
    // Silently: the tab is drawn once, here, not again by the toggles' handler.
    if (platform::UI::Toggle* toggle = ToggleOf(statisticType)) toggle->SetIsOnWithoutNotify(true);
    DrawTab();
}

void ProfilePopup::DrawTab() {
    if (!scoreChart) return;
    switch (statisticType) {
        case StatisticType::Week:
            scoreChart->DrawWeek();
            break;
        case StatisticType::Month:
            scoreChart->DrawMonth();
            break;
        case StatisticType::Year:
            scoreChart->DrawYear();
            break;
    }
}

void ProfilePopup::OnToggleButtonValueChanged(bool /*value*/) {
    // Starts from the present tab, so a moment when no toggle reads as on changes nothing.
    StatisticType selected = statisticType;
    if (weekButton && weekButton->isOn()) {
        selected = StatisticType::Week;
    } else if (monthButton && monthButton->isOn()) {
        selected = StatisticType::Month;
    } else if (yearButton && yearButton->isOn()) {
        selected = StatisticType::Year;
    }
    // A tab change reaches here twice, from the toggle turned off and the one turned on.
    if (selected == statisticType) return;
    // Stored before drawing, since DrawTab picks the chart from this field and not from the
    // toggles.
    statisticType = selected;
    DrawTab();
}

void ProfilePopup::ShowRankPopup() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    const std::string* id = popups->GetIdOfPopup(this);
    // The id travels as the first data item, where RankPopup::OnShowing looks for a std::string.
    popups->Show("rank", PopupData{id ? *id : std::string()});
}
