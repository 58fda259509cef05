#pragma once
#include <array>

// One row of a piece's authored 5 x 5 shape: 1 marks a block.
struct PieceShape {
    std::array<int, 5> shapes{0, 0, 0, 0, 0};
};
