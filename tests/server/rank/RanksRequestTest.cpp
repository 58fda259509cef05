// The checks of a "/getRanks" query before anything is stored.
#include <gtest/gtest.h>

#include "rank/RanksRequest.h"

using namespace rank_service;

namespace {

const std::string kId = "0123456789abcdef0123456789abcdef";

struct QueryCase {
    // Becomes the end of the test's name, so it must be unique within the list and hold only
    // letters and digits, as GoogleTest requires.
    const char* name;
    QueryParams params;
    bool valid;
};

class RanksQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(RanksQueries, OnlyTheClientsOwnFormPasses) {
    const QueryCase& c = GetParam();
    // Only acceptance is compared here; the parsed values are checked in
    // `KeepsTheValuesWithTheIdInLowerCase`.
    EXPECT_EQ(RanksRequest::Parse(c.params).has_value(), c.valid);
}

// Starts from a query that passes and changes one parameter, so a refusal can only come from that
// value. The old entry is erased first because `QueryParams` can hold a key twice, and adding
// alone would turn each case into a repeated parameter.
QueryParams With(const std::string& key, const std::string& value) {
    QueryParams params{{"id", kId}, {"type", "1"}, {"score", "450"}};
    params.erase(key);
    params.emplace(key, value);
    return params;
}

// The edges lie side by side: 99999999 passes and 100000000 does not, and type 2 passes while 3
// does not. `ScoreHuge` doesn't fit in 64 bits, so it must be refused rather than wrap to a number
// in range. The ids with a bad character keep the right length of 32, so only the character can
// fail them.
INSTANTIATE_TEST_SUITE_P(
    Queries, RanksQueries,
    ::testing::Values(
        QueryCase{"AsTheClientSendsIt", With("score", "450"), true},
        QueryCase{"UpperCaseHex", With("id", "0123456789ABCDEF0123456789ABCDEF"), true},
        QueryCase{"ZeroScore", With("score", "0"), true},
        QueryCase{"HighestScore", With("score", "99999999"), true},
        QueryCase{"MonthBoard", With("type", "2"), true},
        QueryCase{"ExtraParameterIgnored",
                  [] {
                      // Type 0 is itself valid, so this case shows that an unknown key is no
                      // reason to refuse.
                      QueryParams p = With("type", "0");
                      p.emplace("t", "123");
                      return p;
                  }(),
                  true},
        QueryCase{"IdTooShort", With("id", kId.substr(1)), false},
        QueryCase{"IdTooLong", With("id", kId + "0"), false},
        QueryCase{"IdNotHex", With("id", "0123456789abcdef0123456789abcdeg"), false},
        QueryCase{"IdWithQuote", With("id", "0123456789abcdef0123456789abcde'"), false},
        QueryCase{"IdEmpty", With("id", ""), false},
        QueryCase{"TypeThree", With("type", "3"), false},
        QueryCase{"TypeNegative", With("type", "-1"), false},
        QueryCase{"TypeLeadingZero", With("type", "01"), false},
        QueryCase{"TypeText", With("type", "week"), false},
        QueryCase{"ScoreNegative", With("score", "-5"), false},
        QueryCase{"ScoreAboveBound", With("score", "100000000"), false},
        QueryCase{"ScoreHuge", With("score", "99999999999999999999999"), false},
        QueryCase{"ScoreFraction", With("score", "12.5"), false},
        QueryCase{"ScorePlusSign", With("score", "+12"), false},
        QueryCase{"ScoreWithSpace", With("score", " 12"), false},
        QueryCase{"ScoreEmpty", With("score", ""), false},
        QueryCase{"IdTwice",
                  [] {
                      // The same valid base with a second, well-formed id: the repetition alone
                      // must fail, rather than one of the two being picked.
                      QueryParams p = With("type", "0");
                      p.emplace("id", "ffffffffffffffffffffffffffffffff");
                      return p;
                  }(),
                  false},
        QueryCase{"NoScore", QueryParams{{"id", kId}, {"type", "0"}}, false},
        QueryCase{"NoId", QueryParams{{"type", "0"}, {"score", "1"}}, false},
        QueryCase{"Nothing", QueryParams{}, false}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Ids that differ only in case must name one player, otherwise the same player could hold several
// lines on a board.
TEST(RanksRequest, KeepsTheValuesWithTheIdInLowerCase) {
    const auto request = RanksRequest::Parse(
        {{"id", "0123456789ABCDEF0123456789abcdef"}, {"type", "2"}, {"score", "1200"}});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->playerId, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(request->period, Period::Month);
    EXPECT_EQ(request->score, 1200);
}

}  // namespace
