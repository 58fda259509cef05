#pragma once
// The profile's line chart: the best score per day, week or month, drawn into `chartRoot` from the
// daily play records. Each drawing replaces the last one.
#include <optional>
#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/flow/PlayRecord.h"
#include "game/meta/SampleInterval.h"
#include "game/meta/ScorePoint.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class ScoreChart : public Quillon::Common::ComponentBase {
  public:
    // The lowest point sits this far above the bottom edge, so a small score never looks like zero.
    static constexpr float kBaseline = 8;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr int kRandomRecordDays = 365;

    platform::Ref<platform::Transform> chartRoot;
    platform::Prefab scorePointTemplate;  // its root carries a ScorePoint
    platform::Prefab scoreLineTemplate;   // its root carries an Image
    platform::Prefab dateTextTemplate;    // its root carries a Text
    platform::Ref<platform::UI::Text> rangeText;
    bool useRandomRecords = false;

    std::vector<platform::Ref<ScorePoint>> scorePoints;
    std::vector<platform::Ref<platform::UI::Text>> dateTexts;
    std::vector<platform::Ref<platform::UI::Image>> scoreLines;
    SampleInterval sampleInterval = SampleInterval::Day;
    std::optional<std::vector<PlayRecord>> randomRecords;

    void DrawWeek();
    void DrawMonth();
    void DrawYear();
    static std::string GetLocalizedMonthName(int month);
    std::vector<PlayRecord> GetPlayRecords();
    std::vector<PlayRecord> GetAggregatedPlayRecords();
    void DrawChart();

    // The largest bucket score of the current drawing.
    float maxScore() const { return maxScore_; }

  private:
    void ClearDrawing();
    ScorePoint* MakePoint(const PlayRecord& bucket, float x, float height);
    void MakeSegment(platform::Vector2 from, platform::Vector2 to, float delay);
    void MakeDateLabel(const PlayRecord& bucket, float x);
    void OnPointClicked(const ScorePoint* tapped);
    static void FadeIn(platform::GameObject& object, float delay);
    static std::vector<PlayRecord> MakeRandomRecords();
    void SetRangeText(const std::string& text);

    float maxScore_ = 0;
};
