// The authored piece shapes read from a damaged or hostile pieces.json: a game comes of it, each
// template keeps its number, and every problem is said.
#include "game/rules/PieceCatalog.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kSingle = R"({"name": "single", "shape": [[1]]})";

// Wraps the entries in the outer object. Commas between entries are up to the caller, which lets a
// case put anything at all into the list.
std::string Pieces(const std::string& entries) {
    return R"({"pieces": [)" + entries + "]}";
}

struct DamagedFile {
    const char* name;
    std::string text;
    std::vector<std::string> kept;  // template names in number order
    const char* problem;            // part of one of the problems said
};

// Names the case in a failure message. The text itself can run to 200000 brackets.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedPiecesFile : public ::testing::TestWithParam<DamagedFile> {};

// Reads the catalog by number, so the comparison covers the order of the templates as well as
// their names. One problem that contains the expected words is enough; others may be said beside
// it.
TEST_P(DamagedPiecesFile, GivesACatalogAndSaysWhatWasWrong) {
    std::vector<std::string> problems;
    const rules::PieceCatalog catalog = rules::PieceCatalog::FromJson(GetParam().text, problems);
    std::vector<std::string> names;
    for (int i = 0; i < catalog.size(); ++i) names.push_back(catalog.Template(i).name);
    EXPECT_EQ(names, GetParam().kept);
    bool said = false;
    for (const std::string& problem : problems)
        said = said || problem.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(said) << GetParam().problem;
}

// Damage inside one entry costs that entry its blocks but not its place: in the first case the 5
// becomes piece1 and the template after it is still number 2. Damage to the file as a whole, such
// as a top level that is no object or nesting past 64 levels, gives an empty catalog, even when a
// good entry comes first.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPiecesFile,
                         ::testing::Values(
                             // An entry that is no object keeps its number, as a single block.
                             DamagedFile{"EntryNotAnObject",
                                         Pieces(std::string(kSingle) + ", 5, " + kSingle),
                                         {"single", "piece1", "single"},
                                         "template piece1 has no block"},
                             DamagedFile{"ShapeOutOfRange",
                                         Pieces(R"({"name": "huge", "shape": [[1e300, 2]]})"),
                                         {"huge"},
                                         "template huge has no block"},
                             DamagedFile{"NotAnObject", "[1, 2]", {}, "\"pieces\" array"},
                             DamagedFile{
                                 "TooDeep",
                                 Pieces(std::string(kSingle) + ", " + std::string(100000, '[') +
                                        std::string(100000, ']')),
                                 {},
                                 "nested deeper than 64 levels"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedPiecesFileTest, WholeNumbersWrittenWithAFractionFillACellAndTheListIsBounded) {
    std::vector<std::string> problems;
    const auto two =
        rules::PieceCatalog::FromJson(Pieces(R"({"name": 7, "shape": [[1.0, 1]]})"), problems);
    ASSERT_EQ(two.size(), 1);
    // A name that is not a text is replaced by one made from the template's number, here 0.
    EXPECT_EQ(two.Template(0).name, "piece0");
    // The cell written as 1.0 and the one written as 1 must both end up as 1 in the matrix.
    EXPECT_EQ(two.Template(0).matrix[0][1], 1);
    EXPECT_EQ(two.Template(0).matrix[0][0], 1);

    std::string entries;
    // The first entry gets no comma before it, so the list stays valid JSON and its length is the
    // one thing tested.
    for (int i = 0; i < 500; ++i) entries += (i ? ", " : "") + std::string(kSingle);
    // Entries past the limit are left out, and the catalog still comes back with the ones before
    // it.
    EXPECT_EQ(rules::PieceCatalog::FromJson(Pieces(entries), problems).size(),
              static_cast<int>(rules::PieceCatalog::kMaxTemplates));
}

}  // namespace
