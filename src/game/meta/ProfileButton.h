#pragma once
// The home screen's way into the profile: shown once the player has finished three games on at
// least two days of play. The button's own object is shown or hidden.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class GameManager;

class ProfileButton : public Quillon::Common::ComponentBase {
  public:
    static constexpr int kMinGames = 3;
    static constexpr size_t kMinRecords = 2;

    static bool ShouldShow(int gameCount, size_t playRecordCount);
    void Refresh();

    // Subscribes at creation, so a button that starts hidden still hears the way home.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Ref<GameManager> gameManager_;
    platform::EventToken homeToken_ = 0;
};
