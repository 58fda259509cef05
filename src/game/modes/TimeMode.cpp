/*
 * Drives the timed mode's display from the rules. Each fixed step executes a Tick and each landed
 * token a FillBar, and after either the slider is set from the rules' state, so the slider is
 * never where the level is kept. A step whose outcome reports a full bar starts the icon, the
 * sound, the shake and the falling blocks. Setup and ReturnHome bracket a game, and both raise the
 * game number that a landing token compares before it fills.
 */
#include "game/modes/TimeMode.h"

#include <algorithm>

#include "common/presentation/SoundManager.h"
#include "game/board/BoardContainer.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/CurveMove.h"
#include "game/modes/EffectManager.h"
#include "game/modes/EffectObj.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"

using namespace platform;

GameManager* TimeMode::Game() const { return context().game; }
PlayManager* TimeMode::Play() const { return context().play; }
bool TimeMode::TutorialDue() const { return Game()->GetGameSetting().tutorialClassic; }

void TimeMode::Start() {
    context().play->AddGameMode(this);
    VisibleObjs(false);
}

void TimeMode::OnDestroy() {
    // At teardown the manager may have gone first, so it is asked for only while it exists.
    if (PlayManager::Exists()) PlayManager::Instance()->RemoveGameMode(this);
}

bool TimeMode::NextPiece() const {
    return !TutorialDue();
}

float TimeMode::Level() const {
    return timeSlider ? timeSlider->value() : 0.f;
}

void TimeMode::SetLevel(float value) {
    if (timeSlider) timeSlider->SetValue(value);
}

void TimeMode::VisibleObjs(bool visible) {
    for (auto& obj : objsUsedInMode) {
        if (obj) obj->SetActive(visible);
    }
}

void TimeMode::ShowRulesLevel() {
    const GameManager* gm = Game();
    const rules::Game* game = gm ? gm->RunningRules() : nullptr;
    // With no running rules game, or one of another mode, the slider and doUpdate keep what they
    // had.
    if (!game || game->state().mode != GameMode::TIMED) return;
    SetLevel(game->state().bar.level);
    doUpdate = game->state().bar.draining;
}

void TimeMode::Setup() {
    ++game_;
    fill = 0.1f;
    VisibleObjs(true);
    playing_ = true;
    ShowRulesLevel();
}

void TimeMode::ActionDestroyBlock(const rules::Outcome& outcome) {
    if (TutorialDue()) return;
    StartCoroutine(ShowEffectTime(outcome.clear.lines));
}

void TimeMode::Reset() {
    // A tween still running on the slider would overwrite the level set next.
    if (timeSlider) Tweens::Kill(timeSlider.get());
    ShowRulesLevel();
    // Has to follow ShowRulesLevel, which sets doUpdate from the bar's draining flag.
    doUpdate = false;
}

void TimeMode::ReturnHome() {
    VisibleObjs(false);
    doUpdate = false;
    playing_ = false;
    // Comes before the tokens are recalled: a move that still ends later finds another number and
    // fills nothing.
    ++game_;
    StopAllCoroutines();
    RecallTokens();
    if (timeSlider) Tweens::Kill(timeSlider.get());
}

void TimeMode::RecallTokens() {
    for (auto& token : tokensInFlight_) {
        if (token) token->gameObject().SetActive(false);
    }
    tokensInFlight_.clear();
}

void TimeMode::FixedUpdate() {
    GameManager* gm = Game();
    if (!playing_ || !gm) return;
    if (PlayManager* play = Play(); play && play->IsPaused()) return;
    const rules::Outcome out = gm->Execute(rules::Tick{Time::deltaTime()});
    ShowRulesLevel();
    if (out.barFull) OnTimeSliderChanged(out);
}

void TimeMode::UpdateProcessFill(float value, bool animate) {
    GameManager* gm = Game();
    if (animate && gm && playing_) gm->Execute(rules::FillBar{value});
    ShowRulesLevel();
}

void TimeMode::OnTimeSliderChanged(const rules::Outcome& outcome) {
    if (Animation* shuffle = iconTime ? iconTime->GetComponent<Animation>() : nullptr) {
        shuffle->SetEnabled(true);
        shuffle->Play("ShuffleIcon");
    }
    if (auto* sound = context().sound) {
        sound->Play("explosion", false, 0);
    }
    PlayManager* play = Play();
    BoardContainer* board = play ? play->GetCurrentBoard() : nullptr;
    if (board) {
        board->ShakeBoard();
        board->StartCoroutine(board->BlocksFall(outcome));
    }
}

Routine TimeMode::ShowEffectTime(int totalLine) {
    // Held by value for the callbacks below. A token launched in game 3 that lands after
    // ReturnHome made it 4 is hidden and adds nothing.
    const int game = game_;
    for (int i = 0; i < totalLine; ++i) {
        EffectObj* token =
            context().effects->RegisterEffectTime();
        CurveMove* curve = token ? token->GetCurveMove() : nullptr;
        PlayManager* play = Play();
        if (!curve || !iconTime || !play) {
            // Without a token to show, the line still counts.
            if (token) token->gameObject().SetActive(false);
            UpdateProcessFill(fill, true);
        } else {
            token->Play();
            const Vector3 start = play->LastPiecePosition();
            token->transform().SetPosition(start);
            // The move can outlast both the token and this component, so the callback holds Refs
            // and tests them instead of raw pointers.
            Ref<EffectObj> ref(token);
            Ref<TimeMode> self(this);
            tokensInFlight_.push_back(ref);
            curve->Move(iconTime->transform(), start, [self, ref, game] {
                if (EffectObj* arrived = ref.get()) arrived->gameObject().SetActive(false);
                if (!self || self->game_ != game) return;
                std::erase(self->tokensInFlight_, ref);
                self->UpdateProcessFill(self->fill, true);
            });
        }
        // Spaces the tokens out: three lines launch at about 0, 0.04 and 0.08 seconds, and with
        // fill at 0.1 they ask for 0.3 in all.
        co_await WaitForSeconds(kTokenInterval);
    }
}
