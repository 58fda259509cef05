/*
 * Ties the home screen to the game manager: Start() sets the mode and subscribes to its events,
 * and OnDestroy() drops those subscriptions. The best score is read anew at each mode change and
 * each time the screen is shown. The play handler reveals the board, switches to the play screen
 * and then starts the game.
 */
#include "game/menus/MenuScreen.h"

#include <string>

#include "common/framework/ScreenManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"
#include "platform/services/Log.h"

void MenuScreen::Start() {
    if (SpriteManager* sprites = SpriteManager::Instance()) sprites->SetupImage();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Every launch begins on the classic mode.
    gm->SetGameMode(GameMode::CLASSIC);
    homeToken_ = gm->ReturnHome.Subscribe([this] { HideAllBoards(); });
    modeToken_ = gm->GameModeChanged.Subscribe([this] { Refresh(); });
    // The mode was set before the subscription existed, so the first score has to be drawn here.
    Refresh();
}

void MenuScreen::OnDestroy() {
    // The callbacks hold this screen's pointer, so they are removed if the manager still exists at
    // teardown.
    if (!GameManager::Exists()) return;
    GameManager::Instance()->ReturnHome.Unsubscribe(homeToken_);
    GameManager::Instance()->GameModeChanged.Unsubscribe(modeToken_);
}

void MenuScreen::Refresh() {
    if (!bestScoreText || !GameManager::Exists()) return;
    bestScoreText->SetText(std::to_string(GameManager::Instance()->BestScore()));
}

void MenuScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    Refresh();
}

void MenuScreen::Hide(bool back, bool immediate) {
    Screen::Hide(back, immediate);
}

void MenuScreen::HideAllBoards() {
    for (auto& board : boardPlaying) {
        if (board) board->SetActive(false);
    }
}

void MenuScreen::OnEventPlay() {
    platform::Log::Info("OnEventPlay");
    // Everything is hidden first, so that only the first entry of the list ends up active.
    HideAllBoards();
    if (!boardPlaying.empty() && boardPlaying.front()) boardPlaying.front()->SetActive(true);
    if (auto* screens = Quillon::Common::ScreenManager::Instance()) screens->Show("play");
    if (GameManager* gm = GameManager::Instance()) gm->PlayGame();
}
