/*
 * Runs a table of formats through Composite, which replaces numbered placeholders and leaves
 * whatever it cannot fill as written.
 */
#include "common/services/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quillon::Common::TextFormat::Composite;

TEST(TextFormat, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    struct Case {
        std::string format;
        std::vector<std::string> parameters;
        std::string expected;
    };
    // In "{{{0}}}" the outer pairs become single braces around the filled {0}, giving "{a}". The
    // 20-digit index is too large for a 64-bit integer and must stay as text. A parameter that
    // itself reads "{1}" is inserted without being scanned again.
    const Case cases[] = {
        {"Reach Score {0}", {"500"}, "Reach Score 500"},
        {"{1} then {0}, {1} again", {"a", "b"}, "b then a, b again"},
        {"{0}{0}", {"x"}, "xx"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{1} is missing", {"a"}, "{1} is missing"},
        {"{{0}} is literal", {"a"}, "{0} is literal"},
        {"{{{0}}}", {"a"}, "{a}"},
        {"{0:D2} {0,5} { 0} {x} {}", {"a"}, "{0:D2} {0,5} { 0} {x} {}"},
        {"stray } and { braces", {"a"}, "stray } and { braces"},
        {"unclosed {0", {"a"}, "unclosed {0"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"{0} takes {1} as is", {"{1}", "b"}, "{1} takes b as is"},
        {"Übung {0} ✓", {"ß"}, "Übung ß ✓"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Composite(c.format, c.parameters), c.expected) << c.format;
    }
}

}  // namespace
