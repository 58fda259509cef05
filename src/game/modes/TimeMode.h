#pragma once
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/flow/IGameMode.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Slider.h"

class EffectObj;

// The timed mode: pieces come one at a time and a time bar runs down by itself; every cleared
// line sends a token to the bar that fills it by a tenth, and a full bar drops every block to the
// floor of its column.
class TimeMode : public Quillon::Common::ComponentBase, public IGameMode {
  public:
    static constexpr float kDrainSeconds = 500;  // a full bar empties in this much game time
    static constexpr float kFillSeconds = 0.1f;
    static constexpr float kTokenInterval = 0.04f;

    GameMode gameMode = GameMode::TIMED;
    platform::Ref<platform::UI::Slider> timeSlider;
    platform::Ref<platform::GameObject> iconTime;  // the tokens' target; plays "ShuffleIcon"
    std::vector<platform::Ref<platform::GameObject>> objsUsedInMode;
    bool doUpdate = false;
    float fill = 0.1f;

    GameMode GetGameMode() const override { return gameMode; }
    bool NextPiece() const override;
    void Setup() override;
    void ActionPlacePiece() override {}
    void ActionDestroyBlock() override;
    void Reset() override;
    void ReturnHome() override;
    void CheatCommand() override { UpdateProcessFill(0.3f, true); }

    void UpdateProcessFill(float value, bool animate);
    void OnTimeSliderChanged();
    platform::Routine ShowEffectTime(int totalLine);
    float Level() const;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    void SetLevel(float value);
    void VisibleObjs(bool visible);
    void StoreLevel(float level);
    void RecallTokens();

    std::vector<platform::Ref<EffectObj>> tokensInFlight_;
    int game_ = 0;  // tokens of a game that was left fill nothing
};
