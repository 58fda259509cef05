#pragma once
// One piece in one orientation. Blocks are kept as offsets from the anchor block (the first block
// of the authored 5 x 5 matrix read row by row from the top), in board units: `row` counts
// upwards, `col` to the right. A placement names the cell under the anchor block.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/rules/CellMask.h"

namespace rules {

struct Offset {
    int8_t row = 0;
    int8_t col = 0;
    bool operator==(const Offset&) const = default;
};

class Shape {
  public:
    static constexpr int kMaxBlocks = 25;
    using Matrix = std::array<std::array<int, 5>, 5>;  // [row from the top][column], 1 = block

    // None when the matrix holds no block.
    static bool FromMatrix(const Matrix& matrix, Shape& out);
    // The same piece a quarter turn clockwise on screen, about its anchor block.
    Shape Rotated() const;

    int blocks() const { return count_; }
    const Offset& block(int i) const { return offsets_[static_cast<size_t>(i)]; }

    // True when the anchor can go on (row, col) with every block on the board.
    bool InBounds(int row, int col) const {
        return row >= anchorRow_ && row < kBoardSize - height_ + 1 + anchorRow_ && col >= anchorCol_ &&
               col < kBoardSize - width_ + 1 + anchorCol_;
    }
    // The cells covered with the anchor on (row, col); InBounds must hold.
    Bits CellsAt(int row, int col) const {
        return origin_ << (CellIndex(row - anchorRow_, col - anchorCol_));
    }
    bool Fits(Bits occupied, int row, int col) const {
        return InBounds(row, col) && (CellsAt(row, col) & occupied) == 0;
    }

    // The covered cells with the bounding box's lowest row and leftmost column at cell 0, and the
    // anchor's place in that box: the frame in which placements are enumerated quickly.
    Bits origin() const { return origin_; }
    int height() const { return height_; }
    int width() const { return width_; }
    int anchorRow() const { return anchorRow_; }
    int anchorCol() const { return anchorCol_; }
    // Blocks on each row and column of the bounding box, counted from its lowest row and leftmost
    // column: a placement completes a line exactly when the line's free cells are that many.
    int blocksOnRow(int i) const { return rowBlocks_[static_cast<size_t>(i)]; }
    int blocksOnColumn(int j) const { return colBlocks_[static_cast<size_t>(j)]; }

    bool operator==(const Shape& other) const;

  private:
    void Normalise();

    std::array<Offset, kMaxBlocks> offsets_{};
    int count_ = 0;
    Bits origin_ = 0;
    int height_ = 0;
    int width_ = 0;
    int anchorRow_ = 0;
    int anchorCol_ = 0;
    std::array<int8_t, 5> rowBlocks_{};
    std::array<int8_t, 5> colBlocks_{};
};

}  // namespace rules
