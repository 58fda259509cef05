/*
 * Shows the button only when a game manager exists and both minimums are met, checked at start and
 * on each return home.
 */
#include "game/meta/ProfileButton.h"

#include "game/flow/GameManager.h"

bool ProfileButton::ShouldShow(int gameCount, size_t playRecordCount) {
    return gameCount >= kMinGames && playRecordCount >= kMinRecords;
}

void ProfileButton::Awake() {
    gameManager_ = GameManager::Instance();
    // Subscribed here so that a return home can show the button again after Refresh has
    // deactivated it.
    if (gameManager_) homeToken_ = gameManager_->ReturnHome.Subscribe([this] { Refresh(); });
}

void ProfileButton::Start() {
    Refresh();
}

void ProfileButton::OnDestroy() {
    if (gameManager_) gameManager_->ReturnHome.Unsubscribe(homeToken_);
}

void ProfileButton::Refresh() {
    const GameManager* game = gameManager_.get();
    const bool show = game && ShouldShow(game->GameCount(), game->PlayRecords().size());
    gameObject().SetActive(show);
}
