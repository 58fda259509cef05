#pragma once
// Every change of a game is one of these. `Game::Query` says whether it is legal now and
// `Game::Execute` applies it (see Game.h); drags, scripts, the keyboard, replays and the rank
// service's check all end here.
#include <array>
#include <variant>

#include "game/rules/BoosterType.h"
#include "game/rules/CellMask.h"

namespace rules {

// The piece of a tray slot with its anchor block on the cell (row, col).
struct Place {
    int slot = 0;
    int row = 0;
    int col = 0;
    bool operator==(const Place&) const = default;
};

// The hammer on a cell index, or a turn or removal of a tray slot.
struct UseBooster {
    BoosterType kind = BoosterType::NONE;
    int target = 0;
    bool operator==(const UseBooster&) const = default;
};

struct Undo {
    bool operator==(const Undo&) const = default;
};

enum class RescueKind { FreeRevive, SecondChance };

// The game is lost and a rescue is offered: the flag of that rescue is spent.
struct OfferRescue {
    RescueKind kind = RescueKind::FreeRevive;
    bool operator==(const OfferRescue&) const = default;
};

// The rescue is taken: the six middle rows are cleared without points.
struct Rescue {
    bool operator==(const Rescue&) const = default;
};

// Every column drops to the floor and the rows so completed are cleared.
struct Fall {
    bool operator==(const Fall&) const = default;
};

// Three new random pieces replace the tray.
struct Deal {
    bool operator==(const Deal&) const = default;
};

// One fixed step of game time, `seconds` long (the timed bar runs down and fills).
struct Tick {
    float seconds = 0.02f;
    bool operator==(const Tick&) const = default;
};

// A time token reaches the bar and fills it by `amount` (a tenth for each cleared line).
struct FillBar {
    float amount = 0.1f;
    bool operator==(const FillBar&) const = default;
};

// A tutorial step: the board holds exactly `cells` and the tray these pieces (-1 empty).
struct LayOut {
    Bits cells = 0;
    std::array<int, 3> pieces{-1, -1, -1};
    bool operator==(const LayOut&) const = default;
};

// The tutorial is done: the game goes on as a normal game with three random pieces.
struct EndTutorial {
    bool operator==(const EndTutorial&) const = default;
};

// The player is shown the solver's move: the game counts as assisted from here on, and its
// score no longer raises the best.
struct Assist {
    bool operator==(const Assist&) const = default;
};

using Action =
    std::variant<Place, UseBooster, Undo, OfferRescue, Rescue, Fall, Deal, Tick, FillBar, LayOut, EndTutorial, Assist>;

}  // namespace rules
