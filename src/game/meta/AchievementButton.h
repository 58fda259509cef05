#pragma once
// The home screen's way into the achievement list, with a badge counting the rewards waiting to be
// claimed. Hidden until the player has finished two games or has something to claim.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class AchievementManager;
class GameManager;

class AchievementButton : public Quillon::Common::ComponentBase {
  public:
    static constexpr int kMinGames = 2;

    platform::Ref<platform::GameObject> numberImage;
    platform::Ref<platform::UI::Text> numberText;

    static bool ShouldShow(int gameCount, int canClaimNum, int claimedNum);
    void Refresh();

    // Subscribes at creation, so a button that starts hidden still hears the way home.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Ref<GameManager> gameManager_;
    platform::Ref<AchievementManager> achievementManager_;
    platform::EventToken homeToken_ = 0;
    platform::EventToken claimToken_ = 0;
};
