/*
 * Measures how open a board is from its free cells, its holes and the templates that still fit.
 * The constructor derives two shortcuts, holders_ and coverers_, which let the queries skip shapes
 * whose answer follows from another's.
 */
#include "game/rules/BoardOpenness.h"

#include <algorithm>

namespace rules {
namespace {
// True when `small` fits inside `big` somewhere.
bool Inside(const AnchorMask& small, const AnchorMask& big) {
    // Passing the complement of `big` as occupied leaves only its own cells free.
    return small.blocks() < big.blocks() && small.Fits(~big.origin() & kAllCells) != 0;
}

// True when every block of `big` lies in some placement of `small` inside `big`.
bool CoveredBySmaller(const AnchorMask& big, const AnchorMask& small) {
    // A single block would cover every shape, and every free cell too, so it takes no part in
    // finding holes.
    if (small.blocks() >= big.blocks() || small.blocks() < 2) return false;
    const Bits inside = small.Fits(~big.origin() & kAllCells);
    return (small.Covered(inside) & big.origin()) == big.origin();
}
}  // namespace

BoardOpenness::BoardOpenness(const PieceCatalog& catalog) {
    for (int piece = 0; piece < catalog.size(); ++piece)
        templates_.emplace_back(catalog.ShapeOf(piece, 0));
    // Larger shapes come first, so a template's holders are decided before it in TemplatesFit.
    std::stable_sort(
        templates_.begin(), templates_.end(),
        [](const AnchorMask& a, const AnchorMask& b) { return a.blocks() > b.blocks(); });
    holders_.resize(templates_.size());
    for (size_t i = 0; i < templates_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            // One bit per template, which limits the catalog to 64.
            if (Inside(templates_[i], templates_[j])) holders_[i] |= uint64_t{1} << j;
        }
    }
    for (const AnchorMask& t : templates_) {
        if (t.blocks() < 2) continue;
        bool implied = false;
        for (const AnchorMask& other : templates_) implied = implied || CoveredBySmaller(t, other);
        // Dropping an implied shape loses no covered cell: wherever it fits, the smaller one
        // covers the same cells.
        if (!implied) coverers_.push_back(t);
    }
}

Bits BoardOpenness::Holes(Bits occupied) const {
    Bits covered = 0;
    for (const AnchorMask& c : coverers_) covered |= c.Covered(c.Fits(occupied));
    return ~occupied & kAllCells & ~covered;
}

int BoardOpenness::TemplatesFit(Bits occupied, int floor) const {
    const int all = templates();
    uint64_t fit = 0;
    int misses = 0;
    for (size_t i = 0; i < templates_.size(); ++i) {
        // If a shape containing this one fits, this one does too, without a board test.
        if ((holders_[i] & fit) || templates_[i].Fits(occupied)) {
            fit |= uint64_t{1} << i;
        } else if (all - ++misses < floor) {
            // Below the floor the count is only an upper bound: with 40 templates and a floor of
            // 38, the third miss returns 37.
            return all - misses;
        }
    }
    return all - misses;
}

Openness BoardOpenness::Measure(Bits occupied) const {
    Openness o;
    o.freeCells = Count(~occupied & kAllCells);
    o.templatesFit = TemplatesFit(occupied);
    o.holeCells = Holes(occupied);
    o.holes = Count(o.holeCells);
    o.value = Value(o.freeCells, o.holes, o.templatesFit);
    return o;
}

}  // namespace rules
