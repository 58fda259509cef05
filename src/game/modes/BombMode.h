#pragma once
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/ComponentBase.h"
#include "game/flow/IGameMode.h"
#include "platform/engine/Ref.h"

class GameManager;
class PlayManager;
namespace rules {
class Game;
}

class BlockBoard;
class BombItem;

// The bomb mode: pieces come one at a time, and every fifth counted placement puts a bomb with a
// countdown on an occupied cell. The rules count, place, defuse and set off the bombs; this
// component shows them: `bombItems` are the pictures of the rules' bombs, in the same order.
class BombMode : public Quillon::Common::ComponentBase, public IGameMode, public UsesGameContext {
  public:
    static constexpr float kPlaceDelay = 0.06f;
    static constexpr float kRestoreDelay = 0.02f;

    GameMode gameMode = GameMode::BOMB;
    std::vector<platform::Ref<platform::GameObject>> objsUsedInMode;
    std::vector<platform::Ref<BombItem>> bombItems;  // in the order they were placed

    GameMode GetGameMode() const override { return gameMode; }
    bool NextPiece() const override;
    void Setup() override;
    void ActionPlacePiece(const rules::Outcome& outcome) override;
    void ActionDestroyBlock(const rules::Outcome&) override {}
    void Reset() override;
    void ReturnHome() override;
    void CheatCommand() override;

    void Start() override;
    void OnDestroy() override;

  private:
    GameManager* Game() const;
    PlayManager* Play() const;
    const rules::Game* Rules() const;  // the bomb game, when it is the one running
    bool TutorialDue() const;
    void VisibleObjs(bool visible);
    void ShowNewBombs(const std::vector<rules::Bomb>& bombs);
    void RestoreBombs();
    void PutAwayBombs();
    BombItem* TakeBomb(BlockBoard* cell);
    void OnBombRemoved(BombItem& bomb);
    BombItem* BombOn(int cell) const;
};
