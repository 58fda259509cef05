#pragma once
// The rank board ("rank"): today, this week or this month, as the rank server lists them, with the
// player's own row pinned below the list whenever it is scrolled out of sight. Opened from another
// popup, it hides that one and brings it back when it closes.
#include <optional>
#include <string>

#include "common/framework/Popup.h"
#include "game/meta/RankBoardType.h"
#include "game/meta/RankItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Toggle.h"

class ServerManager;

class RankPopup : public Quillon::Common::Popup {
  public:
    platform::Ref<platform::UI::ScrollRect> listScrollRect;
    platform::Ref<platform::Transform> listContent;
    platform::Prefab rankItem;  // its root carries a RankItem
    platform::Ref<RankItem> selfRankItem;
    platform::Ref<platform::UI::Toggle> todayButton;
    platform::Ref<platform::UI::Toggle> weekButton;
    platform::Ref<platform::UI::Toggle> monthButton;
    platform::Ref<platform::GameObject> rankLoadingIndicator;
    // Says that the board is made up, shown above the list (which gives it room) in demo mode.
    platform::Ref<platform::GameObject> demoNotice;
    RankBoardType currentRankBoard = RankBoardType::Today;
    platform::Ref<RankItem> selfRankItemInList;
    std::optional<std::string> fromPopupId;

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    void OnHiding() override;
    void PopulateRankList();
    // Handler of the three tab toggles; the value is not used.
    void OnToggleButtonValueChanged(bool value);
    void OnPlayerNameChanged();
    void StartRefresh();

    void Update() override;

  private:
    platform::Routine Refresh();
    platform::UI::Toggle* ToggleOf(RankBoardType type) const;
    void SetPinnedVisible(bool visible);
    void ShowDemoNotice(bool demo);

    platform::Ref<ServerManager> nameSource_;
    platform::EventToken nameToken_ = 0;
    std::optional<float> listTop_;  // the list's top edge without the notice
};
