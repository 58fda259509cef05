/*
 * Rebuilds the rows at each opening: the old ones are destroyed, a sorted copy of the manager's
 * list is turned into new ones, and the layout and scroll position are set last, once the rows
 * exist. The manager's own order is left alone, which matters because its claim tokens are matched
 * by index.
 */
#include "game/meta/AchievementPopup.h"

#include <algorithm>

#include "game/meta/AchievementItem.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/VerticalListLayout.h"

using namespace platform;

// The offsets keep the groups apart: a completed unclaimed goal gets 1000, one halfway there 50,
// and a completed claimed one -1000.
float AchievementPopup::SortKey(const Achievement& achievement) {
    const float progress = achievement.goal ? achievement.goal->Progress() : 0.f;
    const float base = achievement.IsGoalCompleted() ? 1000.f : progress * 100.f;
    return achievement.IsRewardClaimed() ? base - 2000.f : base;
}

int AchievementPopup::Compare(const Achievement& a, const Achievement& b) {
    // The cast drops the fraction, so for keys 0, 0.6 and 1.2 neighbours compare equal while the
    // two ends do not.
    return static_cast<int>(SortKey(b) - SortKey(a));
}

std::vector<std::shared_ptr<Achievement>> AchievementPopup::Sorted(
    std::vector<std::shared_ptr<Achievement>> list) {
    // Ordering by the exact key keeps every pair Compare tells apart in its order, and is a strict
    // weak order, which the truncated comparison itself is not.
    std::vector<std::pair<float, std::shared_ptr<Achievement>>> keyed;
    keyed.reserve(list.size());
    // Moving the pointer in the same call as SortKey works because std::move is only a cast; the
    // pointer is taken when the pair is built, after the key is computed.
    for (auto& achievement : list)
        keyed.emplace_back(SortKey(*achievement), std::move(achievement));
    // Stable, so achievements with equal keys keep their authoring order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    list.clear();
    for (auto& entry : keyed) list.push_back(std::move(entry.second));
    return list;
}

void AchievementPopup::OnShowing(const std::optional<Quillon::Common::PopupData>& inData) {
    Popup::OnShowing(inData);
    PopulateAchievementList();
}

void AchievementPopup::PopulateAchievementList() {
    if (!listContent) return;
    // A copy of the child list, so destroying rows cannot disturb the loop.
    const std::vector<Transform*> rows = listContent->children();
    for (Transform* row : rows) row->gameObject().Destroy();

    AchievementManager* manager = AchievementManager::Instance();
    if (manager) {
        for (const auto& achievement : Sorted(manager->achievements)) {
            AchievementItem* item =
                Instantiate<AchievementItem>(achievementItem, listContent.get());
            if (!item) continue;
            item->transform().SetLocalScale({1, 1, 1});
            item->transform().SetLocalPosition({0, 0, 0});
            item->SetAchievement(achievement);
        }
    }
    if (auto* layout = listContent->gameObject().GetComponent<VerticalListLayout>())
        layout->Rebuild();
    if (listScrollRect) {
        // Leftover scroll speed would carry the list away from the position set next.
        listScrollRect->StopMovement();
        listScrollRect->SetVerticalNormalizedPosition(1);
    }
}
