#pragma once
// Boards drawn as text for the rules' tests: ten strings, the top row (row 9) first, '#' a taken
// cell, '.' a free one, 'B' a taken cell carrying a bomb (its steps given separately).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/rules/Game.h"

namespace rules::test {

using Picture = std::array<const char*, kBoardSize>;

inline const PieceCatalog& Catalog() {
    static const PieceCatalog catalog = [] {
        std::vector<std::string> problems;
        PieceCatalog c = PieceCatalog::FromFile(std::string(LATTIX_SOURCE_ASSETS) + "/content/pieces.json", problems);
        EXPECT_TRUE(problems.empty());
        return c;
    }();
    return catalog;
}

inline int Piece(const char* name) {
    const int id = Catalog().Find(name);
    EXPECT_GE(id, 0) << name;
    return id;
}

inline Bits Cells(const Picture& rows) {
    Bits cells = 0;
    for (int line = 0; line < kBoardSize; ++line) {
        const int row = kBoardSize - 1 - line;
        for (int col = 0; col < kBoardSize; ++col) {
            const char c = rows[static_cast<size_t>(line)][col];
            if (c == '#' || c == 'B') cells |= CellBit(CellIndex(row, col));
        }
    }
    return cells;
}

inline std::string Draw(Bits cells) {
    std::string out;
    for (int row = kBoardSize - 1; row >= 0; --row) {
        for (int col = 0; col < kBoardSize; ++col) out += Has(cells, CellIndex(row, col)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// A game of `mode` on this board with these pieces in the tray (names; "" for an empty slot).
inline GameState StateWith(GameMode mode, const Picture& board, std::array<const char*, 3> tray,
                           uint64_t seed = 7) {
    GameState s = Game::NewGame(Catalog(), mode, Rng(seed), 0, false);
    s.position.cells = Cells(board);
    for (size_t i = 0; i < 3; ++i) s.position.tray[i] = {tray[i][0] ? Piece(tray[i]) : kNoPiece, 0};
    return s;
}

inline constexpr Picture kEmpty = {"..........", "..........", "..........", "..........", "..........",
                                   "..........", "..........", "..........", "..........", ".........."};

}  // namespace rules::test
