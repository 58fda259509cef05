/*
 * Turns a matrix into blocks stored relative to an anchor, then derives from them what placement
 * checks read: the bounding box, the anchor's position in it, the cell mask and the blocks per
 * line. FromMatrix and Rotated set the offsets and must end in Normalise, which rebuilds the
 * derived fields. Equality compares offsets alone, as the rest follows from them.
 */
#include "game/rules/Shape.h"

#include <algorithm>

namespace rules {

bool Shape::FromMatrix(const Matrix& matrix, Shape& out) {
    out = Shape{};
    int anchorR = -1, anchorC = -1;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (matrix[static_cast<size_t>(r)][static_cast<size_t>(c)] != 1) continue;
            if (anchorR < 0) {
                anchorR = r;
                anchorC = c;
            }
            // Matrix rows run downwards, board rows upwards.
            out.offsets_[static_cast<size_t>(out.count_++)] = {static_cast<int8_t>(anchorR - r),
                                                                static_cast<int8_t>(c - anchorC)};
        }
    }
    if (out.count_ == 0) return false;
    out.Normalise();
    return true;
}

Shape Shape::Rotated() const {
    Shape turned = *this;
    for (int i = 0; i < count_; ++i) {
        const Offset o = offsets_[static_cast<size_t>(i)];
        // A quarter turn clockwise takes (right, up) = (col, row) to (row, -col).
        turned.offsets_[static_cast<size_t>(i)] = {static_cast<int8_t>(-o.col), o.row};
    }
    turned.Normalise();
    return turned;
}

void Shape::Normalise() {
    // The extremes may start at 0 because the anchor itself is offset (0, 0). For offsets (0, 0),
    // (-1, 0), (-1, 1), minR is -1, so anchorRow_ is 1, the box is 2 x 2 and rowBlocks_ begins 2,
    // 1.
    int minR = 0, maxR = 0, minC = 0, maxC = 0;
    for (int i = 0; i < count_; ++i) {
        const Offset o = offsets_[static_cast<size_t>(i)];
        minR = std::min<int>(minR, o.row);
        maxR = std::max<int>(maxR, o.row);
        minC = std::min<int>(minC, o.col);
        maxC = std::max<int>(maxC, o.col);
    }
    anchorRow_ = -minR;
    anchorCol_ = -minC;
    height_ = maxR - minR + 1;
    width_ = maxC - minC + 1;
    origin_ = 0;
    rowBlocks_ = {};
    colBlocks_ = {};
    for (int i = 0; i < count_; ++i) {
        const Offset o = offsets_[static_cast<size_t>(i)];
        origin_ |= CellBit(CellIndex(o.row + anchorRow_, o.col + anchorCol_));
        ++rowBlocks_[static_cast<size_t>(o.row + anchorRow_)];
        ++colBlocks_[static_cast<size_t>(o.col + anchorCol_)];
    }
}

// Offsets are compared in stored order, which Rotated carries over unchanged.
bool Shape::operator==(const Shape& other) const {
    return count_ == other.count_ && std::equal(offsets_.begin(), offsets_.begin() + count_, other.offsets_.begin());
}

}  // namespace rules
