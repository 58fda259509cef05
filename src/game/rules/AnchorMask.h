#pragma once
// A shape's placements as one bit set: bit `a` is set when the shape fits with its bounding box's
// lowest row and leftmost column on cell `a`. One shift and one AND per block, for every anchor
// at once: what the solver and the openness measure ask millions of times.
#include <array>
#include <cstdint>

#include "game/rules/CellMask.h"
#include "game/rules/Shape.h"

namespace rules {

class AnchorMask {
  public:
    AnchorMask() = default;
    explicit AnchorMask(const Shape& shape);

    // Anchors where every block lands on a free cell and on the board.
    Bits Fits(Bits occupied) const {
        const Bits free = ~occupied & kAllCells;
        Bits fits = bounds_;
        for (int i = 0; i < count_ && fits; ++i) fits &= free >> offsets_[static_cast<size_t>(i)];
        return fits;
    }
    // Every cell that one of the given anchors' placements covers.
    Bits Covered(Bits anchors) const {
        Bits cells = 0;
        for (int i = 0; i < count_; ++i) cells |= anchors << offsets_[static_cast<size_t>(i)];
        return cells;
    }
    // The cells of the placement on anchor `a`.
    Bits CellsAt(int anchor) const { return origin_ << anchor; }
    // The Place anchor (the shape's anchor block) of a bounding-box anchor.
    int PlaceRow(int anchor) const { return RowOf(anchor) + anchorRow_; }
    int PlaceCol(int anchor) const { return ColumnOf(anchor) + anchorCol_; }

    Bits origin() const { return origin_; }
    int blocks() const { return count_; }
    int height() const { return height_; }
    int width() const { return width_; }
    // Bit k set when some row (column) of the shape holds k blocks: what one placement can add to
    // a single line.
    uint32_t rowCounts() const { return rowCounts_; }
    uint32_t columnCounts() const { return columnCounts_; }

  private:
    Bits origin_ = 0;
    Bits bounds_ = 0;  // anchors that keep the whole box on the board
    std::array<uint8_t, Shape::kMaxBlocks> offsets_{};
    int count_ = 0;
    int height_ = 0;
    int width_ = 0;
    int anchorRow_ = 0;
    int anchorCol_ = 0;
    uint32_t rowCounts_ = 0;
    uint32_t columnCounts_ = 0;
};

}  // namespace rules
