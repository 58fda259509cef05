/*
 * Connects the achievements to the save store, to game set-up and to listeners for claims. Awake
 * restores the claimed flags and subscribes to set-up; Start then forwards each achievement's
 * claim event through the manager's own. Set-up records which goals are already reached, and the
 * count of new ones compares against that record and updates it. Only claimed ids are saved.
 */
#include "game/meta/AchievementManager.h"

#include <unordered_set>

#include "common/framework/PopupManager.h"
#include "common/framework/SaveManager.h"
#include "common/framework/SaveSection.h"
#include "game/flow/GameManager.h"
#include "platform/services/Log.h"

using Quillon::Common::PopupManager;
using Quillon::Common::SaveManager;

void AchievementManager::Awake() {
    SetInstance();
    if (SaveManager* store = SaveManager::Instance()) store->Register(*this);
    LoadSave();
    gameManager_ = GameManager::Instance();
    if (gameManager_)
        setupToken_ = gameManager_->SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
}

void AchievementManager::Start() {
    for (const auto& achievement : achievements) {
        // The handler sits in the achievement's own event, so capturing the shared_ptr there would
        // make the achievement keep itself alive.
        Achievement* raw = achievement.get();
        claimTokens_.push_back(
            raw->RewardClaimed.Subscribe([this, raw] { RewardClaimed.Invoke(*raw); }));
    }
}

void AchievementManager::OnDestroy() {
    if (gameManager_) gameManager_->SetupPlayGame.Unsubscribe(setupToken_);
    // Token i belongs to achievement i, so the list must keep its order after Start. The bound on
    // the tokens also covers a manager destroyed before Start, when there are none.
    for (size_t i = 0; i < claimTokens_.size() && i < achievements.size(); ++i) {
        achievements[i]->RewardClaimed.Unsubscribe(claimTokens_[i]);
    }
    claimTokens_.clear();
}

bool AchievementManager::LoadSave() {
    SaveManager* store = SaveManager::Instance();
    const auto section = store ? store->LoadSave(*this) : std::nullopt;
    if (!section) return false;
    // Ids are read as 64-bit values so that an oversized one cannot wrap onto a real id:
    // 4294967297 cut to 32 bits would match id 1.
    std::unordered_set<int64_t> claimed;
    for (const auto& id : Quillon::Common::SaveSection::Array(*section, "claimed")) {
        if (id.is_number_integer()) {
            claimed.insert(id.get<int64_t>());
        } else {
            platform::Log::Warning(
                "[AchievementManager] Ignoring a claimed id that is not an integer: " + id.dump());
        }
    }
    // Flags are only ever set here, never cleared, and a stored id with no matching achievement
    // has no effect.
    for (const auto& achievement : achievements) {
        if (claimed.count(achievement->id)) achievement->SetRewardClaimed(true);
    }
    return true;
}

nlohmann::ordered_json AchievementManager::Save() {
    // Created as an array explicitly, so that with nothing claimed the section holds [] and not
    // null.
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const auto& achievement : achievements) {
        if (achievement->IsRewardClaimed()) ids.push_back(achievement->id);
    }
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    section["claimed"] = ids;
    return section;
}

void AchievementManager::SetupPlayGame() {
    for (const auto& achievement : achievements) {
        achievement->SetLastIsGoalCompleted(achievement->IsGoalCompleted());
    }
}

// Counting moves the snapshot forward, so a repeated call does not find the same goals. If two
// goals were reached and one of them is already claimed, the first call returns 1 and the next
// returns 0.
int AchievementManager::JustCompletedNum() {
    int count = 0;
    for (const auto& achievement : achievements) {
        if (!achievement->LastIsGoalCompleted() && achievement->IsGoalCompleted()) {
            achievement->SetLastIsGoalCompleted(true);
            // A claimed best-score goal reached again in another mode brings nothing to claim.
            if (!achievement->IsRewardClaimed()) ++count;
        }
    }
    return count;
}

bool AchievementManager::ShowNewAchievementIfAny() {
    // This uses up the count, so calling JustCompletedNum beforehand would leave nothing to
    // announce.
    if (JustCompletedNum() <= 0) return false;
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("new_achievement");
    return true;
}

int AchievementManager::CanClaimNum() const {
    int count = 0;
    for (const auto& achievement : achievements) count += achievement->CanClaimReward() ? 1 : 0;
    return count;
}

int AchievementManager::ClaimedNum() const {
    int count = 0;
    for (const auto& achievement : achievements) count += achievement->IsRewardClaimed() ? 1 : 0;
    return count;
}
