#pragma once
// The achievement list ("achievement"): one row per achievement, rewards waiting to be claimed
// first, then goals by progress, claimed ones last; rebuilt at every opening.
#include <memory>
#include <vector>

#include "common/framework/Popup.h"
#include "game/meta/Achievement.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/ScrollRect.h"

class AchievementPopup : public Quillon::Common::Popup {
  public:
    platform::Ref<platform::UI::ScrollRect> listScrollRect;
    platform::Ref<platform::Transform> listContent;
    platform::Prefab achievementItem;  // its root carries an AchievementItem

    void OnShowing(const std::optional<Quillon::Common::PopupData>& inData) override;
    void PopulateAchievementList();

    // 1000 for a claimable goal, else the progress in percent; 2000 less once claimed.
    static float SortKey(const Achievement& achievement);
    // Negative when a comes first; keys less than one apart compare equal.
    static int Compare(const Achievement& a, const Achievement& b);
    static std::vector<std::shared_ptr<Achievement>> Sorted(
        std::vector<std::shared_ptr<Achievement>> list);
};
