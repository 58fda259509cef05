/*
 * Draws best scores as points joined by lines, with a date label under each bucket. Each Draw call
 * sets sampleInterval, rebuilds the chart from aggregated records and then sets the range text.
 * DrawChart destroys the old drawing, finds the highest score and walks the buckets from left to
 * right. A tap only changes which points are selected and show their score; nothing is redrawn.
 */
#include "game/meta/ScoreChart.h"

#include <cmath>
#include <limits>

#include "common/presentation/CivilTime.h"
#include "common/services/LocalizationManager.h"
#include "game/flow/GameManager.h"
#include "game/meta/ScoreBuckets.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/services/Clock.h"

using namespace platform;
using Quillon::Common::CivilTime;
using Quillon::Common::LocalizationManager;

namespace {
std::string Localized(const std::string& key) {
    // Without a manager, the key itself is shown as the text.
    return LocalizationManager::Exists() ? LocalizationManager::Instance()->GetLocalizedText(key)
                                         : key;
}

void PlaceAtBottomLeft(Transform& t, Vector2 position) {
    t.SetLocalScale({1, 1, 1});
    // With both anchors in the parent's bottom-left corner, positions count from there, as the x
    // and y worked out in DrawChart and MakePoint expect.
    t.SetAnchors({0, 0}, {0, 0});
    t.SetAnchoredPosition(position);
}
}  // namespace

std::string ScoreChart::GetLocalizedMonthName(int month) {
    static const char* const kMonths[] = {"January",   "Feburary", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    if (month < 1 || month > 12) return Localized("Month");
    return Localized(kMonths[month - 1]);
}

void ScoreChart::SetRangeText(const std::string& text) {
    if (rangeText) rangeText->SetText(text);
}

void ScoreChart::DrawWeek() {
    // Set before drawing: it chooses the bucket size and whether labels show days or months.
    sampleInterval = SampleInterval::Day;
    DrawChart();
    SetRangeText(
        GetLocalizedMonthName(CivilTime::FromDays(Clock::TodayLocalTimestamp() / 86400).month));
}

void ScoreChart::DrawMonth() {
    sampleInterval = SampleInterval::Week;
    DrawChart();
    SetRangeText(
        GetLocalizedMonthName(CivilTime::FromDays(Clock::TodayLocalTimestamp() / 86400).month));
}

void ScoreChart::DrawYear() {
    sampleInterval = SampleInterval::Month;
    DrawChart();
    SetRangeText(Localized("Month"));
}

std::vector<PlayRecord> ScoreChart::GetPlayRecords() {
    if (useRandomRecords) {
        // Made once and kept, so switching tabs folds the same made-up records instead of new
        // ones.
        if (!randomRecords) randomRecords = MakeRandomRecords();
        return *randomRecords;
    }
    const GameManager* game = GameManager::Instance();
    return game ? game->PlayRecords() : std::vector<PlayRecord>{};
}

std::vector<PlayRecord> ScoreChart::MakeRandomRecords() {
    const GameManager* game = GameManager::Instance();
    const int best = game ? game->BestScore() : 0;
    const int64_t today = Clock::TodayLocalTimestamp();
    std::vector<PlayRecord> records;
    // Runs from the oldest day to yesterday, giving the ascending order that ScoreBuckets needs.
    for (int daysAgo = kRandomRecordDays; daysAgo >= 1; --daysAgo) {
        const int score = Random::Range(0, best + 1);
        if (Random::value() > 0.5f) {
            records.push_back(
                {static_cast<int>(today - daysAgo * ScoreBuckets::kDaySeconds), score});
        }
    }
    return records;
}

std::vector<PlayRecord> ScoreChart::GetAggregatedPlayRecords() {
    return ScoreBuckets::Aggregate(GetPlayRecords(), Clock::TodayLocalTimestamp(), sampleInterval);
}

void ScoreChart::ClearDrawing() {
    if (chartRoot) {
        const std::vector<Transform*> children = chartRoot->children();
        for (Transform* child : children) child->gameObject().Destroy();
    }
    // These lists refer to the objects just destroyed, and scorePoints.size() also sets the fade
    // delays of the next drawing.
    scorePoints.clear();
    scoreLines.clear();
    dateTexts.clear();
}

void ScoreChart::DrawChart() {
    if (!chartRoot) return;
    const std::vector<PlayRecord> buckets = GetAggregatedPlayRecords();
    const Rect area = chartRoot->rect();
    ClearDrawing();
    if (buckets.empty()) return;

    maxScore_ = std::numeric_limits<float>::lowest();
    for (const PlayRecord& bucket : buckets)
        maxScore_ = std::max(maxScore_, static_cast<float>(bucket.bestScore));

    const float step = area.width / static_cast<float>(buckets.size());
    std::optional<Vector2> earlier;
    for (size_t i = 0; i < buckets.size(); ++i) {
        // Centres each bucket in its slot: a width of 400 and 8 buckets give a step of 50 and x
        // values 25, 75 and so on to 375.
        const float x = step * 0.5f + step * static_cast<float>(i);
        MakeDateLabel(buckets[i], x);
        // An empty bucket keeps its label but gets no point. `earlier` is left as it is, so the
        // line runs straight from the last point before the gap to the next one after it.
        if (buckets[i].bestScore == 0) continue;
        ScorePoint* point = MakePoint(buckets[i], x, area.height);
        if (!point) continue;
        const Vector2 position = point->transform().anchoredPosition();
        // The point is already in the list, so the first waits 0 and each later one starts as the
        // one before it finishes. The line leading to a point shares its delay.
        const float delay = static_cast<float>(scorePoints.size() - 1) * kFadeSeconds;
        FadeIn(point->gameObject(), delay);
        if (earlier) MakeSegment(*earlier, position, delay);
        earlier = position;
    }
}

void ScoreChart::MakeDateLabel(const PlayRecord& bucket, float x) {
    GameObject* label = Instantiate(dateTextTemplate, chartRoot.get());
    if (!label) return;
    const CivilTime date = CivilTime::FromDays(bucket.timestamp / ScoreBuckets::kDaySeconds);
    const int number = sampleInterval == SampleInterval::Month ? date.month : date.day;
    UI::Text* text = label->GetComponent<UI::Text>();
    if (text) text->SetText(std::to_string(number));
    PlaceAtBottomLeft(label->transform(), {x, 0});
    dateTexts.emplace_back(text);
}

ScorePoint* ScoreChart::MakePoint(const PlayRecord& bucket, float x, float height) {
    ScorePoint* point = Instantiate<ScorePoint>(scorePointTemplate, chartRoot.get());
    if (!point) return nullptr;
    scorePoints.emplace_back(point);
    point->SetScore(bucket.bestScore);
    point->SetSelected(false);
    // Only the highest score is shown at first; points that tie for it all show theirs.
    point->SetScoreVisible(static_cast<float>(bucket.bestScore) == maxScore_);
    Ref<ScorePoint> self(point);
    point->Clicked.Subscribe([this, self] {
        if (self) OnPointClicked(self.get());
    });
    // Scales the score into the space above kBaseline: the highest lands at the full height, half
    // of it midway between the two. Zero buckets are skipped by DrawChart, so an all-zero chart
    // does not reach this division.
    const float y =
        (height - kBaseline) * static_cast<float>(bucket.bestScore) / maxScore_ + kBaseline;
    PlaceAtBottomLeft(point->transform(), {x, y});
    return point;
}

void ScoreChart::MakeSegment(Vector2 from, Vector2 to, float delay) {
    GameObject* segment = Instantiate(scoreLineTemplate, chartRoot.get());
    if (!segment) return;
    Transform& t = segment->transform();
    t.SetAsFirstSibling();  // behind the labels and points
    PlaceAtBottomLeft(t, to);
    // The pivot is on the right edge and sits at `to`, so the rotated bar reaches back to `from`.
    t.SetPivot({1, 1});
    const Vector2 d = to - from;
    // From (10, 20) to (40, 60), d is (30, 40): the bar is 50 long and turned by about 53 degrees.
    // Its thickness stays that of the template.
    t.SetSizeDelta({d.Magnitude(), t.sizeDelta().y});
    t.SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * Mathf::Rad2Deg});
    scoreLines.emplace_back(segment->GetComponent<UI::Image>());
    FadeIn(*segment, delay);
}

void ScoreChart::FadeIn(GameObject& object, float delay) {
    auto* group = object.GetComponent<UI::CanvasGroup>();
    if (!group) group = object.AddComponent<UI::CanvasGroup>();
    // Made transparent at once, so the object is not seen while its delay runs.
    group->SetAlpha(0);
    Ref<UI::CanvasGroup> target(group);
    Tweens::Value(0, 1, kFadeSeconds,
                  [target](float a) {
                      // A redraw can destroy the object before the tween ends, so the reference is
                      // tested at each step.
                      if (target) target->SetAlpha(a);
                  })
        .SetDelay(delay)
        .SetTarget(&object);
}

void ScoreChart::OnPointClicked(const ScorePoint* tapped) {
    for (const Ref<ScorePoint>& point : scorePoints) {
        if (!point) continue;
        const bool isTapped = point.get() == tapped;
        point->SetSelected(isTapped);
        // Exact comparison works because maxScore_ came from the same int to float conversion. The
        // highest score stays visible whichever point is tapped.
        point->SetScoreVisible(isTapped || static_cast<float>(point->scoreValue) == maxScore_);
    }
}
