#pragma once

struct InterfaceContext;

// The lines above the board that speak to the player during a game: the offer of a booster when
// no piece fits (with its decline button and a pulsing ring behind each booster that would help),
// and what to tap while a booster waits for its target.
class BoardPromptsUi {
  public:
    static void Build(InterfaceContext& context);
};
