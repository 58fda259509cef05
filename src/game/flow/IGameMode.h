#pragma once
#include "game/flow/GameMode.h"

// What differs between the game modes, plugged into the shared board and flow.
class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual GameMode GetGameMode() const = 0;
    // True asks the dealer to refill a slot right after each placement; must not change state.
    virtual bool NextPiece() const = 0;
    virtual void Setup() = 0;
    virtual void ActionPlacePiece() = 0;
    virtual void ActionDestroyBlock() = 0;
    virtual void Reset() = 0;
    virtual void ReturnHome() = 0;
    virtual void CheatCommand() = 0;
};
