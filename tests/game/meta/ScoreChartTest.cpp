// The profile's chart on a fixed calendar: which days, weeks and months it shows, the points and
// segments it draws, the labels it keeps, and when the profile button shows.
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/meta/MetaFixture.h"
#include "game/meta/ProfileButton.h"
#include "game/meta/ProfilePopup.h"
#include "game/meta/ScoreBuckets.h"
#include "game/meta/ScoreChart.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasGroup.h"

using lattix::testing::MetaFixture;
using namespace platform;

namespace {

// Each test puts a clock and a save in place, opens the profile or calls ScoreBuckets directly,
// and compares what comes out with literal days and scores. The order matters: SetToday comes
// first because SeedRecords counts its offsets from the clock's today, and LaunchMeta comes after
// the save is written. OpenProfile then picks a tab and hands back the popup's chart, whose label,
// point and segment lists the static helpers turn into plain values. ScoreBuckets is fed fixed
// midnights where only the arithmetic of weeks and months is of interest.
class ScoreChartTest : public MetaFixture {
  protected:
    void SetUp() override { SkipTutorial(); }

    // Records as {day offset from today, best}; today as set by SetToday.
    void SeedRecords(std::vector<std::pair<int, int>> records, int gameCount = 5) {
        // Read from the clock the test has set, so an offset of -7 with today on March 14 is the
        // midnight of March 7. Calling this before SetToday would tie the records to another day.
        const int64_t today = Clock::TodayLocalTimestamp();
        nlohmann::json list = nlohmann::json::array();
        for (auto [offset, best] : records)
            list.push_back({{"ts", today + offset * kDay}, {"best", best}});
        WriteSave(
            nlohmann::json{{"game", {{"game_count", gameCount}, {"play_records", list}}}}.dump());
    }
    // The tab is set on the popup before Show, so the first drawing is already the wanted one. The
    // reference returned belongs to the popup; its lists change with each drawing, so read them
    // again after a tab change.
    ScoreChart& OpenProfile(StatisticType tab) {
        auto& profile = PopupOf<ProfilePopup>("profile");
        profile.statisticType = tab;
        Popups().Show("profile");
        Seconds(2);  // every point has faded in
        return *profile.scoreChart;
    }
    static std::vector<std::string> Labels(const ScoreChart& chart) {
        std::vector<std::string> out;
        for (const auto& text : chart.dateTexts) out.push_back(text->text());
        return out;
    }
    static std::vector<int> Scores(const ScoreChart& chart) {
        std::vector<int> out;
        for (const auto& point : chart.scorePoints) out.push_back(point->GetScore());
        return out;
    }
    // The score text exists on every point and is switched on or off, so its active state tells
    // whether the point shows its number. Marked reads the selection picture the same way.
    static bool Labelled(const ScorePoint& point) {
        return point.scoreText->gameObject().activeSelf();
    }
    static bool Marked(const ScorePoint& point) {
        return point.selectedImage->gameObject().activeSelf();
    }
};

TEST_F(ScoreChartTest, AWeekShowsEveryDayAndJoinsThePointsAcrossADayWithoutRecord) {
    SetToday(2024, 3, 14);
    // The offsets are March 5, 7, 8, 10 and 14. The 900 of the 5th lies before the eight days
    // shown: it must give no point, and it must not raise the maximum of 400 that the heights
    // below are measured against.
    SeedRecords({{-9, 900}, {-7, 100}, {-6, 250}, {-4, 400}, {0, 300}});
    LaunchMeta();
    ScoreChart& chart = OpenProfile(StatisticType::Week);
    EXPECT_EQ(Labels(chart),
              (std::vector<std::string>{"7", "8", "9", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(Scores(chart), (std::vector<int>{100, 250, 400, 300}));
    ASSERT_EQ(chart.scoreLines.size(), 3u);
    // The segment into the 10th starts at the 8th: the 9th has a label and no point.
    const Vector2 from = chart.scorePoints[1]->transform().anchoredPosition();
    const Vector2 to = chart.scorePoints[2]->transform().anchoredPosition();
    const Transform& segment = chart.scoreLines[1]->transform();
    // A segment sits on its later point and reaches back to the earlier one: the pivot is at its
    // right end, its width is the distance between the two points, and its turn is the angle of
    // the line from the earlier to the later. Changing the pivot alone would move the segment off
    // both points.
    EXPECT_EQ(segment.anchoredPosition(), to);
    EXPECT_NEAR(segment.sizeDelta().x, (to - from).Magnitude(), 0.01f);
    EXPECT_NEAR(segment.localEulerAngles().z,
                std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg, 0.01f);
    EXPECT_EQ(segment.pivot(), (Vector2{1, 1}));
    // Behind labels and points.
    for (const auto& line : chart.scoreLines) {
        // Siblings with a lower index are drawn first, so a segment must come before the points
        // and labels to lie behind them.
        EXPECT_LT(line->transform().GetSiblingIndex(),
                  chart.scorePoints[0]->transform().GetSiblingIndex());
        EXPECT_LT(line->transform().GetSiblingIndex(),
                  chart.dateTexts[0]->transform().GetSiblingIndex());
    }
    // Heights follow the period's maximum; the highest point touches the top.
    const float height = chart.chartRoot->rect().height;
    EXPECT_FLOAT_EQ(to.y, height);
    // Eight units at the bottom stay free and the rest is shared out by score. With a maximum of
    // 400, a score of 100 sits a quarter of the way up the remaining height, plus 8; 400 gives
    // (height - 8) + 8, which is the full height.
    EXPECT_FLOAT_EQ(chart.scorePoints[0]->transform().anchoredPosition().y,
                    (height - 8) * 100 / 400 + 8);
    // Eight days share the width equally and a label stands in the middle of its column, so the
    // third one, index 2, is at two and a half steps.
    const float step = chart.chartRoot->rect().width / 8;
    EXPECT_FLOAT_EQ(chart.dateTexts[2]->transform().anchoredPosition().x, step * 2.5f);
    EXPECT_EQ(chart.rangeText->text(), "March");
}

TEST_F(ScoreChartTest, PointsFadeInOneAfterAnother) {
    SetToday(2024, 3, 14);
    SeedRecords({{-2, 100}, {-1, 200}, {0, 300}});
    LaunchMeta();
    // OpenProfile is not used here because its two seconds would let the whole fade pass before
    // the first check.
    auto& profile = PopupOf<ProfilePopup>("profile");
    Popups().Show("profile");
    const ScoreChart& chart = *profile.scoreChart;
    // Three points also show that the profile opens on the week tab: by weeks, March 12 to 14
    // would fall together into one point.
    ASSERT_EQ(chart.scorePoints.size(), 3u);
    auto alpha = [](const Ref<ScorePoint>& p) {
        return p->GetComponent<UI::CanvasGroup>()->alpha();
    };
    // At 0.12 s the first point is fully shown while the third has not begun. At 0.32 s the third
    // is done, and so is the second segment, which ends at it.
    Seconds(0.12);
    EXPECT_FLOAT_EQ(alpha(chart.scorePoints[0]), 1.f);
    EXPECT_FLOAT_EQ(alpha(chart.scorePoints[2]), 0.f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(alpha(chart.scorePoints[2]), 1.f);
    EXPECT_FLOAT_EQ(chart.scoreLines[1]->GetComponent<UI::CanvasGroup>()->alpha(), 1.f);
}

TEST_F(ScoreChartTest, APeriodWithoutScoresDrawsLabelsOnly) {
    SetToday(2024, 3, 14);
    // 400 days before March 14, 2024 is February 8, 2023, earlier than the twelve months from
    // April 2023 that the longest tab covers. The save therefore has a record, yet no tab has a
    // score to draw.
    SeedRecords({{-400, 500}});
    LaunchMeta();
    const std::pair<StatisticType, size_t> tabs[] = {
        {StatisticType::Week, 8}, {StatisticType::Month, 5}, {StatisticType::Year, 12}};
    for (auto [tab, labels] : tabs) {
        ScoreChart& chart = OpenProfile(tab);
        EXPECT_EQ(chart.dateTexts.size(), labels);
        EXPECT_TRUE(chart.scorePoints.empty());
        EXPECT_TRUE(chart.scoreLines.empty());
        // The same popup is shown again for the next tab, so it is closed and given time to go
        // first.
        Popups().Hide("profile");
        Seconds(0.5);
    }
}

TEST_F(ScoreChartTest, TwoDaysOfOneWeekGiveThatWeekTheLargerScore) {
    SetToday(2024, 3, 14);  // a Thursday; the week began on Sunday the 10th
    // March 11, 12 and 14 all fall in the week of the 10th. The week takes their maximum, 340,
    // neither the sum of 550 nor the latest value of 90.
    SeedRecords({{-3, 120}, {-2, 340}, {0, 90}});
    LaunchMeta();
    ScoreChart& chart = OpenProfile(StatisticType::Month);
    // A month is five weeks, each labelled with its Sunday: February 11, 18 and 25, then March 3
    // and 10. Weeks without a record keep their label but get no point.
    EXPECT_EQ(Labels(chart), (std::vector<std::string>{"11", "18", "25", "3", "10"}));
    EXPECT_EQ(Scores(chart), std::vector<int>{340});
    EXPECT_EQ(chart.rangeText->text(), "March");
}

struct WeekStartCase {
    int day;  // in March 2024: the 10th was a Sunday, the 16th a Saturday
    // Days from today to the Sunday that opens its week: 0 on a Sunday, down to -6 on a Saturday.
    int64_t weekStartOffsetDays;

    friend void PrintTo(const WeekStartCase& c, std::ostream* os) { *os << "March " << c.day; }
};

// The two cases are the ends of a week, where a start that is off by one day would show. The
// fixture is inherited for its date helpers; no game is launched.
class WeekStartTest : public ScoreChartTest, public ::testing::WithParamInterface<WeekStartCase> {};

TEST_P(WeekStartTest, TheCurrentWeekStartsOnTheSundayAtOrBeforeToday) {
    const WeekStartCase c = GetParam();
    const int64_t today = Midnight(2024, 3, c.day);
    // Sunday counts as 0 and Saturday as 6. The formula needs a day from the 10th on, since the
    // remainder of a negative number is negative in C++.
    EXPECT_EQ(ScoreBuckets::DayOfWeek(today), (c.day - 10) % 7);
    const auto buckets =
        ScoreBuckets::Aggregate({{static_cast<int>(today), 50}}, today, SampleInterval::Week);
    ASSERT_EQ(buckets.size(), 5u);
    EXPECT_EQ(buckets.back().timestamp, today + c.weekStartOffsetDays * kDay);
    EXPECT_EQ(buckets.back().bestScore, 50);
    // Five weeks have four steps of seven days between first and last, so March 10 leads back to
    // February 11.
    EXPECT_EQ(buckets.front().timestamp, buckets.back().timestamp - 4 * 7 * kDay);
}

// The generator names the cases March10 and March16; test names may hold no spaces, so the text of
// PrintTo would not do here.
INSTANTIATE_TEST_SUITE_P(SundayAndSaturday, WeekStartTest,
                         ::testing::Values(WeekStartCase{10, 0}, WeekStartCase{16, -6}),
                         [](const auto& info) { return "March" + std::to_string(info.param.day); });

TEST_F(ScoreChartTest, ARecordAtTheEndOfAWeekBelongsToTheNextOne) {
    const int64_t sunday = Midnight(2024, 3, 17);
    const int64_t today = Midnight(2024, 3, 19);
    // Saturday the 16th and Sunday the 17th are neighbours on either side of the border. A week
    // includes its opening midnight and ends before the next one, so 70 goes to the week of the
    // 10th and 80 to that of the 17th.
    const auto buckets = ScoreBuckets::Aggregate(
        {{static_cast<int>(sunday - kDay), 70}, {static_cast<int>(sunday), 80}}, today,
        SampleInterval::Week);
    EXPECT_EQ(buckets[3].timestamp, sunday - 7 * kDay);
    EXPECT_EQ(buckets[3].bestScore, 70);
    EXPECT_EQ(buckets[4].timestamp, sunday);
    EXPECT_EQ(buckets[4].bestScore, 80);
}

TEST_F(ScoreChartTest, JanuarysYearRunsFromLastFebruary) {
    SetToday(2024, 1, 10);
    // The two January records share one month, whose best is 300, so the year has two points.
    // February 2023 is the oldest month still shown.
    SeedRecords({{-340, 200}, {-9, 300}, {0, 100}});  // 2023-02-04, 2024-01-01
    LaunchMeta();
    ScoreChart& chart = OpenProfile(StatisticType::Year);
    EXPECT_EQ(Labels(chart), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                       "11", "12", "1"}));
    EXPECT_EQ(Scores(chart), (std::vector<int>{200, 300}));
    EXPECT_EQ(chart.rangeText->text(), "Month");
    // Without records the twelve months are still laid out, and the first starts on the 1st of
    // February of the year before, which the bare label "2" cannot tell.
    const auto buckets =
        ScoreBuckets::Aggregate({}, Clock::TodayLocalTimestamp(), SampleInterval::Month);
    EXPECT_EQ(buckets.front().timestamp, Midnight(2023, 2, 1));
}

TEST_F(ScoreChartTest, BothMaximaKeepTheirLabelsWhenAThirdPointIsTapped) {
    SetToday(2024, 3, 14);
    // The 500 is reached twice, on March 9 and 12, and both points carry their number without a
    // tap.
    SeedRecords({{-5, 500}, {-4, 200}, {-2, 500}, {-1, 300}});
    LaunchMeta();
    ScoreChart& chart = OpenProfile(StatisticType::Week);
    ASSERT_EQ(chart.scorePoints.size(), 4u);
    const auto labelled = [&] {
        std::vector<bool> out;
        for (const auto& p : chart.scorePoints) out.push_back(Labelled(*p));
        return out;
    };
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, true, false}));
    Tap(chart.scorePoints[1]->transform());
    EXPECT_EQ(labelled(), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(Marked(*chart.scorePoints[1]));
    EXPECT_FALSE(Marked(*chart.scorePoints[0]));
    Tap(chart.scorePoints[3]->transform());
    // The second point loses its number as the selection moves on, while the two maxima keep
    // theirs. The mark follows the tapped point alone, so a labelled maximum is not marked.
    EXPECT_EQ(labelled(), (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(Marked(*chart.scorePoints[1]));
    EXPECT_TRUE(Marked(*chart.scorePoints[3]));
}

TEST_F(ScoreChartTest, TheProfileReopensOnItsLastTabWithTheSelectedModesBest) {
    SetToday(2024, 3, 14);
    SeedRecords({{-1, 100}, {0, 300}});
    SeedBestScores(700, 40, 0);
    LaunchMeta();
    auto& profile = PopupOf<ProfilePopup>("profile");
    Popups().Show("profile");
    Seconds(0.5);
    EXPECT_EQ(profile.bestScoreText->text(), "700");
    Click("MonthButton");
    EXPECT_EQ(profile.statisticType, StatisticType::Month);
    EXPECT_EQ(profile.scoreChart->dateTexts.size(), 5u);
    Popups().Hide("profile");
    Seconds(0.5);
    // The mode changes while the popup is closed, so the best score must be read anew on opening:
    // 700 becomes 40, while the chosen tab stays.
    Game().SetGameMode(GameMode::TIMED);
    Popups().Show("profile");
    Seconds(0.5);
    EXPECT_TRUE(profile.monthButton->isOn());
    EXPECT_FALSE(profile.weekButton->isOn());
    // The month tab samples by week, so this value agrees with the month button being on.
    EXPECT_EQ(profile.scoreChart->sampleInterval, SampleInterval::Week);
    EXPECT_EQ(profile.bestScoreText->text(), "40");
}

TEST_F(ScoreChartTest, ATabChangeDrawsTheChartOnce) {
    SetToday(2024, 3, 14);
    SeedRecords({{-1, 100}, {0, 300}});
    LaunchMeta();
    ScoreChart& chart = OpenProfile(StatisticType::Week);
    // Thrown-away objects remain children of the chart until the frame ends, so one walk over the
    // children can count either the old drawing or the new one.
    const auto drawn = [&chart](bool thrownAway) {
        size_t count = 0;
        for (Transform* child : chart.chartRoot->children())
            count += child->gameObject().isDestroyed() == thrownAway ? 1 : 0;
        return count;
    };
    const size_t weekObjects = drawn(false);
    ASSERT_GT(weekObjects, 0u);
    // Within the frame of the change: a second drawing would throw the first one away too.
    PopupOf<ProfilePopup>("profile").monthButton->SetIsOn(true);
    // The week has 8 labels, 2 points and 1 segment, 11 objects. The month has 5 labels and one
    // point, as both days share a week. Drawing twice would leave 17 thrown away instead of 11.
    EXPECT_EQ(drawn(true), weekObjects);
    EXPECT_EQ(drawn(false),
              chart.dateTexts.size() + chart.scorePoints.size() + chart.scoreLines.size());
}

TEST_F(ScoreChartTest, TheProfileButtonWaitsForAThirdGameOnTwoDaysOfPlay) {
    SetToday(2024, 3, 14);
    SeedRecords({{-1, 100}, {0, 300}}, 2);
    LaunchMeta();
    // The argument lets the search find inactive objects too; the button is hidden at this stage.
    auto* button = World::Current()->FindObjectOfType<ProfileButton>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
    // The third game completes the condition, and the button appears without another launch.
    PlayOneGame(10);
    EXPECT_EQ(Game().GameCount(), 3);
    EXPECT_TRUE(button->gameObject().activeSelf());
    Click("ProfileButton");
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"profile"});

    // Three games on one day are not enough.
    EXPECT_FALSE(ProfileButton::ShouldShow(3, 1));
    EXPECT_FALSE(ProfileButton::ShouldShow(2, 2));
}

}  // namespace
