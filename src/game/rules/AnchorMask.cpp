/*
 * Precomputes a shape's block offsets, line counts and on-board anchors, so that the header's
 * queries need only shifts and masks.
 */
#include "game/rules/AnchorMask.h"

namespace rules {

AnchorMask::AnchorMask(const Shape& shape)
    : origin_(shape.origin()),
      height_(shape.height()),
      width_(shape.width()),
      anchorRow_(shape.anchorRow()),
      anchorCol_(shape.anchorCol()) {
    ForEachCell(origin_, [this](int cell) {
        offsets_[static_cast<size_t>(count_++)] = static_cast<uint8_t>(cell);
    });
    for (int i = 0; i < kBoardSize; ++i) {
        // A row with three blocks sets bit 3; clearing bit 0 drops the rows that the shape does
        // not touch.
        rowCounts_ |= (1u << Count(origin_ & RowMask(i))) & ~1u;
        columnCounts_ |= (1u << Count(origin_ & ColumnMask(i))) & ~1u;
    }
    for (int row = 0; row + height_ <= kBoardSize; ++row) {
        for (int col = 0; col + width_ <= kBoardSize; ++col)
            bounds_ |= CellBit(CellIndex(row, col));
    }
}

}  // namespace rules
