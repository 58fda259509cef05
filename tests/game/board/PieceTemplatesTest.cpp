// The authored piece shapes: what a damaged pieces.json turns into.
#include "game/scene/PieceTemplates.h"

#include <gtest/gtest.h>

#include "platform/services/LogCapture.h"

using platform::LogLevel;
using platform::testing::LogCapture;

namespace {

// The smallest entry used here: one row with one filled cell. It is raw JSON text, so the cases
// can join it with broken entries or repeat it.
constexpr const char* kSingle = R"({"name": "single", "shape": [[1]]})";

// Wraps comma-separated entries in the outer object. The text goes in unchecked, so a case can
// pass entries of the wrong type.
std::string Pieces(const std::string& entries) {
    return R"({"pieces": [)" + entries + "]}";
}

// Cuts the templates down to their names, in order and with repeats, so one comparison shows what
// was kept and where.
std::vector<std::string> Names(const std::vector<PieceTemplateData>& templates) {
    std::vector<std::string> names;
    for (const auto& t : templates) names.push_back(t.name);
    return names;
}

// One broken input with its whole outcome: the names that survive, in file order, and the level
// and wording of the log line that reports the loss.
struct DamagedFile {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
    LogLevel level;
    const char* logged;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the
// bytes of the struct.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

// The parameterised cases run as "Cases/DamagedPiecesFile", so the plain TESTs further down can
// share the bare suite name without a fixture clash.
class DamagedPiecesFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedPiecesFile, KeepsTheUsableTemplatesAndSaysWhatItDropped) {
    // Has to exist before Parse runs, as the messages are counted from it afterwards.
    LogCapture log;
    EXPECT_EQ(Names(PieceTemplates::Parse(GetParam().text)), GetParam().kept);
    // Exactly one: a message repeated for the same damage fails as surely as a missing one.
    EXPECT_EQ(log.Count(GetParam().level, {"pieces.json", GetParam().logged}), 1);
}

// Damage costs as little as it can. A bad entry is skipped while its neighbours stay, even with
// equal names; entries count from 0, so the 5 is entry 1. A bad name is replaced by "piece" and
// the index. A shape without a block is reported, yet its template stays in the list. Damage to
// the whole text, such as too deep nesting, leaves nothing, not even the good first entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPiecesFile,
    ::testing::Values(DamagedFile{"EntryNotAnObject",
                                  Pieces(std::string(kSingle) + ", 5, " + kSingle),
                                  {"single", "single"},
                                  LogLevel::Warning,
                                  "entry 1 is not an object"},
                      DamagedFile{"NameNotAText",
                                  Pieces(R"({"name": 7, "shape": [[1]]})"),
                                  {"piece0"},
                                  LogLevel::Warning,
                                  "entry 0 has a \"name\" that is not a text"},
                      DamagedFile{"ShapeOutOfRange",
                                  Pieces(R"({"name": "huge", "shape": [[1e300, 2]]})"),
                                  {"huge"},
                                  LogLevel::Error,
                                  "template huge has no block"},
                      DamagedFile{"NotAnObject", "[1, 2]", {}, LogLevel::Error, "\"pieces\" array"},
                      DamagedFile{"TooDeep",
                                  Pieces(std::string(kSingle) + ", " + std::string(100000, '[') +
                                         std::string(100000, ']')),
                                  {},
                                  LogLevel::Error,
                                  "nested deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// JSON keeps 1.0 and 1 as different number types; both must come out as the cell value 1.
TEST(DamagedPiecesFile, WholeNumbersWithAFractionFillACell) {
    const auto templates = PieceTemplates::Parse(Pieces(R"({"name": "two", "shape": [[1.0, 1]]})"));
    // Stops here on a wrong count, since the lines below index the first template.
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].shape[0][0], 1);
    EXPECT_EQ(templates[0].shape[0][1], 1);
}

// 500 valid entries give kMaxTemplates templates and a single error for the whole surplus, not one
// per entry.
TEST(DamagedPiecesFile, TemplatesPastTheLimitAreLeftOut) {
    LogCapture log;
    std::string entries;
    for (int i = 0; i < 500; ++i) entries += (i ? ", " : "") + std::string(kSingle);
    EXPECT_EQ(PieceTemplates::Parse(Pieces(entries)).size(), PieceTemplates::kMaxTemplates);
    EXPECT_EQ(log.Count(LogLevel::Error, {"pieces.json", "only the first 64"}), 1);
}

}  // namespace
