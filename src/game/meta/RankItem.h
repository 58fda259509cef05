#pragma once
// One row of the rank board; the player's own row has its own background, and a score the server
// verified by replaying its game carries a small mark.
#include <optional>

#include "common/framework/ComponentBase.h"
#include "game/meta/RankInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class RankItem : public Quillon::Common::ComponentBase {
  public:
    platform::Ref<platform::UI::Image> background;
    platform::Ref<platform::UI::Image> backgroundSelf;
    platform::Ref<platform::UI::Text> rankText;
    platform::Ref<platform::UI::Image> playerIcon;
    platform::Ref<platform::UI::Text> nameText;
    platform::Ref<platform::UI::Text> scoreText;
    platform::Ref<platform::UI::Image> verifiedMark;
    std::optional<RankInfo> rankInfo;

    bool IsSelfRank() const;
    void SetRankInfo(const RankInfo& value);
    void Refresh();
};
