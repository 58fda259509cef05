#pragma once
// The board as a bit set: bit `index` is the cell at row index / 10, column index % 10, where row 0
// is the floor (the bottom row) and column 0 the left column. Only bits 0..99 are ever set.
#include <bit>
#include <cstdint>

namespace rules {

__extension__ typedef unsigned __int128 Bits;

inline constexpr int kBoardSize = 10;
inline constexpr int kCellCount = kBoardSize * kBoardSize;

constexpr int CellIndex(int row, int col) { return row * kBoardSize + col; }
constexpr int RowOf(int index) { return index / kBoardSize; }
constexpr int ColumnOf(int index) { return index % kBoardSize; }
constexpr bool OnBoard(int row, int col) {
    return row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize;
}

constexpr Bits CellBit(int index) { return Bits{1} << index; }
inline constexpr Bits kAllCells = (Bits{1} << kCellCount) - 1;

constexpr Bits RowMask(int row) { return Bits{0x3FF} << (row * kBoardSize); }

constexpr Bits ColumnMask(int col) {
    Bits m = 0;
    for (int row = 0; row < kBoardSize; ++row) m |= CellBit(CellIndex(row, col));
    return m;
}

constexpr int Count(Bits b) {
    return std::popcount(static_cast<uint64_t>(b)) + std::popcount(static_cast<uint64_t>(b >> 64));
}

constexpr bool Has(Bits b, int index) { return ((b >> index) & 1) != 0; }

// Lowest set cell of a non-empty set.
constexpr int FirstCell(Bits b) {
    const auto low = static_cast<uint64_t>(b);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(b >> 64));
}

// Calls f(index) for every set cell, lowest first.
template <typename F>
constexpr void ForEachCell(Bits b, F&& f) {
    while (b) {
        const int index = FirstCell(b);
        f(index);
        b &= b - 1;
    }
}

// Rows that are full: bit r set when every cell of row r is in `b`.
constexpr unsigned FullRows(Bits b) {
    unsigned rows = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        if ((b & RowMask(row)) == RowMask(row)) rows |= 1u << row;
    }
    return rows;
}

// Columns that are full: bit c set when every cell of column c is in `b`.
constexpr unsigned FullColumns(Bits b) {
    Bits and10 = b;
    for (int row = 1; row < kBoardSize; ++row) and10 &= b >> (row * kBoardSize);
    return static_cast<unsigned>(and10 & 0x3FF);
}

// The cells of the given rows and columns (bit sets as FullRows and FullColumns return).
constexpr Bits LineCells(unsigned rows, unsigned cols) {
    Bits cells = 0;
    for (int i = 0; i < kBoardSize; ++i) {
        if (rows & (1u << i)) cells |= RowMask(i);
        if (cols & (1u << i)) cells |= ColumnMask(i);
    }
    return cells;
}

}  // namespace rules
