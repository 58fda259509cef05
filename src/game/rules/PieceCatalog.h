#pragma once
// The piece templates dealt in play, each in its four orientations. A template's position in the
// catalog is its template number (`pieceID`), by which saved data and action logs name pieces.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Shape.h"

namespace rules {

struct PieceTemplate {
    std::string name;
    Shape::Matrix matrix{};
    std::array<Shape, 4> turns;  // quarter turns clockwise: 0, 1, 2, 3
};

class PieceCatalog {
  public:
    // More would be no authored list but a damaged or hostile one.
    static constexpr size_t kMaxTemplates = 64;

    PieceCatalog() = default;
    explicit PieceCatalog(std::vector<PieceTemplate> templates);

    // Reads the content file's {"pieces":[{"name":..,"shape":[[..5..] x5]}, ...]}. A damaged entry
    // keeps its place as a single block, so that the numbers of the others hold; each problem is
    // described in `problems`. An unreadable file gives an empty catalog.
    static PieceCatalog FromJson(std::string_view text, std::vector<std::string>& problems);
    // The same from a file (an unreadable one is a problem too).
    static PieceCatalog FromFile(const std::string& path, std::vector<std::string>& problems);
    static PieceTemplate MakeTemplate(std::string name, const Shape::Matrix& matrix);

    int size() const { return static_cast<int>(templates_.size()); }
    bool empty() const { return templates_.empty(); }
    bool Has(int piece) const { return piece >= 0 && piece < size(); }
    // The number of the template of that name, kNoTemplate when there is none.
    static constexpr int kNoTemplate = -1;
    int Find(std::string_view name) const;
    const PieceTemplate& Template(int piece) const { return templates_[static_cast<size_t>(piece)]; }
    const Shape& ShapeOf(int piece, int rotation) const {
        return templates_[static_cast<size_t>(piece)].turns[static_cast<size_t>(rotation & 3)];
    }
    // A digest of the shapes in order: action logs carry it so that a log is replayed only with
    // the pieces it was played with.
    uint64_t Digest() const { return digest_; }

  private:
    std::vector<PieceTemplate> templates_;
    uint64_t digest_ = 0;
};

}  // namespace rules
