#pragma once
// How open a board is left for pieces still to come, the last thing the solver weighs:
//
//   value = free cells + 4 x templates that still fit somewhere - 3 x holes
//
// where a hole is a free cell that no template of two or more blocks can cover (only the single
// block would ever fill it), and the templates are the catalog's, as they are dealt (unturned).
#include <vector>

#include "game/rules/AnchorMask.h"
#include "game/rules/PieceCatalog.h"

namespace rules {

struct Openness {
    int freeCells = 0;
    int holes = 0;
    int templatesFit = 0;
    int value = 0;
    Bits holeCells = 0;
    bool operator==(const Openness&) const = default;
};

class BoardOpenness {
  public:
    static constexpr int kTemplateWeight = 4;
    static constexpr int kHoleWeight = 3;

    explicit BoardOpenness(const PieceCatalog& catalog);

    Openness Measure(Bits occupied) const;
    // The free cells that no template of two or more blocks can cover.
    Bits Holes(Bits occupied) const;
    // The templates that fit, counted exactly when there are at least `floor` of them; otherwise
    // some number below `floor`, found as soon as too many have failed (largest first, as those
    // fail first). A search that only needs to beat a value asks for the count that beats it.
    int TemplatesFit(Bits occupied, int floor = 0) const;
    static int Value(int freeCells, int holes, int templatesFit) {
        return freeCells + kTemplateWeight * templatesFit - kHoleWeight * holes;
    }
    int templates() const { return static_cast<int>(templates_.size()); }

  private:
    std::vector<AnchorMask> templates_;  // largest first
    // For each template, the larger ones that hold it (bit j: templates_[j]): where one of them
    // fits, so does it.
    std::vector<uint64_t> holders_;
    // The templates whose placements decide the holes: a template is left out when every one of
    // its blocks lies in a smaller template inside it (a line of three is two dominoes), since
    // wherever it fits, that smaller one covers the same cells.
    std::vector<AnchorMask> coverers_;
};

}  // namespace rules
