#pragma once
#include "game/flow/GameMode.h"
#include "game/rules/Outcome.h"

// What differs between the game modes, plugged into the shared board and flow. The rules core
// applies each mode's rules; a mode object shows them (the bar, the bombs) and hands its own
// events (a token reaching the bar) to the rules.
class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual GameMode GetGameMode() const = 0;
    // True when the dealer refills a slot right after each placement; must not change state.
    virtual bool NextPiece() const = 0;
    virtual void Setup() = 0;
    // The end of every clearing pass, with what the rules did in that step.
    virtual void ActionPlacePiece(const rules::Outcome& outcome) = 0;
    // A clearing pass that removed cells, before the points are shown.
    virtual void ActionDestroyBlock(const rules::Outcome& outcome) = 0;
    virtual void Reset() = 0;
    virtual void ReturnHome() = 0;
    virtual void CheatCommand() = 0;
};
