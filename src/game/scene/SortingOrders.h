#pragma once

// Drawing order of the world's sprites, back to front.
namespace SortingOrders {
constexpr int Background = -100;
constexpr int BoardPanel = 0;
constexpr int Cell = 1;
constexpr int CellBlock = 2;
constexpr int CellHighlight = 4;
constexpr int CellHint = 5;
constexpr int Ghost = 6;  // a piece shown where it would go: its faint colour, its rim, its number
constexpr int Effects = 8;
constexpr int PieceBlock = 10;  // +20 while held
constexpr int Hand = 60;
}  // namespace SortingOrders
