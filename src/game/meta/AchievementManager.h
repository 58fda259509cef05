#pragma once
// Keeps the authored achievements, notices goals reached during a game, and stores which rewards
// have been claimed (the save section "achievement", key "claimed").
#include <memory>
#include <vector>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"
#include "game/meta/Achievement.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class GameManager;

class AchievementManager : public Quillon::Common::SingletonComponent<AchievementManager>,
                           public Quillon::Common::ISaveable {
  public:
    // In authoring order; filled before the manager's creation step.
    std::vector<std::shared_ptr<Achievement>> achievements;
    // Re-raised from every achievement's own event.
    platform::Event<Achievement&> RewardClaimed;

    // Takes the snapshot against which the next game's new goals are found.
    void SetupPlayGame();
    // Goals reached since the snapshot; each is counted once.
    int JustCompletedNum();
    // Opens "new_achievement" when a goal was reached since the last game set-up.
    bool ShowNewAchievementIfAny();
    int CanClaimNum() const;
    int ClaimedNum() const;

    std::string SaveId() const override { return "achievement"; }
    nlohmann::ordered_json Save() override;
    // False when the save holds no section of this manager.
    bool LoadSave();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Ref<GameManager> gameManager_;
    platform::EventToken setupToken_ = 0;
    std::vector<platform::EventToken> claimTokens_;
};
