#pragma once
// The profile: the best score of the selected mode and the chart of best scores per day, week or
// month, on three tabs. The tab is kept while the popup lives. Opens the rank board.
#include "common/framework/Popup.h"
#include "game/meta/ScoreChart.h"
#include "game/meta/StatisticType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

class ProfilePopup : public Quillon::Common::Popup {
  public:
    platform::Ref<platform::UI::Text> bestScoreText;
    platform::Ref<ScoreChart> scoreChart;
    platform::Ref<platform::UI::Toggle> weekButton;
    platform::Ref<platform::UI::Toggle> monthButton;
    platform::Ref<platform::UI::Toggle> yearButton;
    StatisticType statisticType = StatisticType::Week;

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    void RefreshTabs();
    // Handler of the three tab toggles; the value is not used.
    void OnToggleButtonValueChanged(bool value);
    void ShowRankPopup();

  private:
    void DrawTab();
    platform::UI::Toggle* ToggleOf(StatisticType type) const;
};
