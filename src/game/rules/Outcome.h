#pragma once
// What an action did, as plain data, for the scene to show with its own timing and effects.
#include <array>
#include <vector>

#include "game/rules/GameState.h"

namespace rules {

enum class Praise { None, Good, Great, Excellent };

struct LineClear {
    Bits cells = 0;     // every cleared cell once
    unsigned rows = 0;  // bit r: row r was full
    unsigned cols = 0;  // bit c: column c was full
    int lines = 0;      // cleared cells / 10, halves to even: a row and a column count as 2
    Praise praise = Praise::None;
    int points = 0;
    bool any() const { return cells != 0; }
};

struct ColumnFall {
    unsigned rowsBefore = 0;  // bit r: row r held a block before the fall
    int count = 0;            // blocks, now on rows 0 .. count - 1
};

struct Outcome {
    bool applied = false;
    Position beforeFall;  // the board as a fall found it (the colours it moves)
    int points = 0;  // score gained in all

    Bits placed = 0;  // cells of the placed piece
    int placedPiece = kNoPiece;
    int placedPoints = 0;
    LineClear clear;  // lines of a placement, or the rows completed by a fall

    Bits removed = 0;  // cells taken one by one: the hammer, a bomb going off
    Bits rescued = 0;  // cells cleared by a rescue, without points

    Tray trayAfter;
    int emptiedSlot = -1;  // the slot a placement or removal emptied
    bool dealt = false;    // three new pieces came in
    bool refilled = false;  // the pieces after the emptied slot moved up and slot 2 got a new one
    bool rotated = false;

    std::vector<Bomb> bombsPlaced;
    std::vector<int> bombsDefused;  // cells whose bomb went with its block
    std::vector<int> bombsBlasted;  // cells whose bomb went off
    bool bombsCounted = false;      // live bombs counted one down

    bool fell = false;
    std::array<ColumnFall, kBoardSize> fall{};
    bool barFull = false;  // the bar ran full this step (and the blocks fell)
    bool barChanged = false;

    bool undone = false;
    bool stuck = false;  // afterwards the tray is not empty and no piece fits
};

}  // namespace rules
