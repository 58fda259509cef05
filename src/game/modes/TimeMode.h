#pragma once
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/ComponentBase.h"
#include "game/flow/IGameMode.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Slider.h"

class GameManager;
class PlayManager;

class EffectObj;

// The timed mode: pieces come one at a time and a time bar runs down by itself; every cleared
// line sends a token to the bar that fills it by a tenth, and a full bar drops every block to the
// floor of its column. The bar's level is the rules' (each fixed step is a Tick, each token a
// FillBar); this component shows it, flies the tokens and plays the full-bar sequence.
class TimeMode : public Quillon::Common::ComponentBase, public IGameMode, public UsesGameContext {
  public:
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
    void ActionPlacePiece(const rules::Outcome&) override {}
    void ActionDestroyBlock(const rules::Outcome& outcome) override;
    void Reset() override;
    void ReturnHome() override;
    void CheatCommand() override { UpdateProcessFill(0.3f, true); }

    // A token's fill (`animate`) goes to the rules; a plain change only shows the rules' level.
    void UpdateProcessFill(float value, bool animate);
    // Plays the full-bar sequence of a step in which the rules' bar ran full.
    void OnTimeSliderChanged(const rules::Outcome& outcome);
    platform::Routine ShowEffectTime(int totalLine);
    float Level() const;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    GameManager* Game() const;
    PlayManager* Play() const;
    bool TutorialDue() const;
    void SetLevel(float value);
    void ShowRulesLevel();
    void VisibleObjs(bool visible);
    void RecallTokens();

    std::vector<platform::Ref<EffectObj>> tokensInFlight_;
    int game_ = 0;          // tokens of a game that was left fill nothing
    bool playing_ = false;  // a timed game is set up: its fixed steps are the bar's clock
};
