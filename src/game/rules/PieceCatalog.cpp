/*
 * Builds the piece catalog from JSON text. FromFile reads the bytes and hands them to FromJson,
 * which checks the document, reads each entry's matrix, makes its four turns and passes the list
 * to the constructor for the digest. Problems are appended to the caller's list: a bad document
 * gives an empty catalog, a bad entry only a replacement block.
 */
#include "game/rules/PieceCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/rules/BoundedJson.h"

namespace rules {
namespace {
constexpr size_t kMaxCatalogBytes = 256 * 1024;

// Only a number equal to 1 fills a cell; other values, short rows and missing rows leave it empty,
// and whatever lies beyond 5 x 5 is ignored. `any` tells whether at least one cell was filled.
Shape::Matrix ReadMatrix(const nlohmann::json& shape, bool& any) {
    Shape::Matrix m{};
    any = false;
    if (!shape.is_array()) return m;
    for (size_t r = 0; r < 5 && r < shape.size(); ++r) {
        if (!shape[r].is_array()) continue;
        for (size_t c = 0; c < 5 && c < shape[r].size(); ++c) {
            const auto& v = shape[r][c];
            const bool filled = v.is_number() && v.get<double>() == 1.0;
            m[r][c] = filled ? 1 : 0;
            any = any || filled;
        }
    }
    return m;
}
}  // namespace

// The digest takes in the cells in template order but no names, so renaming a piece keeps it while
// reordering the list changes it.
PieceCatalog::PieceCatalog(std::vector<PieceTemplate> templates) : templates_(std::move(templates)) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const PieceTemplate& t : templates_) {
        for (const auto& row : t.matrix) {
            for (int v : row) {
                h ^= static_cast<uint64_t>(v + 1);
                h *= 0x100000001b3ull;
            }
        }
    }
    digest_ = h;
}

PieceCatalog PieceCatalog::FromFile(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path + " cannot be read");
        return PieceCatalog{};
    }
    std::string text;
    char buffer[4096];
    // The last, partly filled read fails but still has bytes in gcount(), so the second test keeps
    // the file's tail.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxCatalogBytes) break;  // the parse says it is too long
    }
    return FromJson(text, problems);
}

// The first match wins when two templates share a name.
int PieceCatalog::Find(std::string_view name) const {
    for (size_t i = 0; i < templates_.size(); ++i) {
        if (templates_[i].name == name) return static_cast<int>(i);
    }
    return kNoTemplate;
}

PieceTemplate PieceCatalog::MakeTemplate(std::string name, const Shape::Matrix& matrix) {
    PieceTemplate t;
    t.name = std::move(name);
    t.matrix = matrix;
    // Where no shape comes of the matrix, the matrix is replaced together with the shape, so that
    // the two, and the digest taken later, agree.
    if (!Shape::FromMatrix(matrix, t.turns[0])) {
        t.matrix = {};
        t.matrix[0][0] = 1;
        Shape::FromMatrix(t.matrix, t.turns[0]);
    }
    // Each turn is made from the one before, so turns[0] must be set first.
    for (size_t i = 1; i < 4; ++i) t.turns[i] = t.turns[i - 1].Rotated();
    return t;
}

PieceCatalog PieceCatalog::FromJson(std::string_view text, std::vector<std::string>& problems) {
    std::string why;
    const auto parsed = ParseBoundedJson(text, kMaxCatalogBytes, why);
    // The order matters: the result is looked into only once it is known to exist and to be an
    // object.
    if (!parsed || !parsed->is_object() || !parsed->contains("pieces") || !(*parsed)["pieces"].is_array()) {
        problems.push_back(why.empty() ? "pieces.json is not an object with a \"pieces\" array" : why);
        return PieceCatalog{};
    }
    const auto& list = (*parsed)["pieces"];
    if (list.size() > kMaxTemplates) {
        problems.push_back("pieces.json lists " + std::to_string(list.size()) + " templates; the first " +
                           std::to_string(kMaxTemplates) + " are used");
    }
    std::vector<PieceTemplate> templates;
    for (size_t i = 0; i < list.size() && i < kMaxTemplates; ++i) {
        const auto& node = list[i];
        // An unnamed entry is called after its index, so the fourth becomes "piece3".
        std::string name = "piece" + std::to_string(i);
        if (node.is_object() && node.contains("name") && node["name"].is_string()) {
            name = node["name"].get<std::string>();
        }
        bool any = false;
        const Shape::Matrix m = node.is_object() && node.contains("shape") ? ReadMatrix(node["shape"], any)
                                                                           : Shape::Matrix{};
        if (!any) problems.push_back("pieces.json: template " + name + " has no block; using a single block");
        templates.push_back(MakeTemplate(std::move(name), m));
    }
    return PieceCatalog(std::move(templates));
}

}  // namespace rules
