#pragma once
// "Watch again" on the game-over card: the game that has just ended, played back on the board at
// four times a player's pace, with its blocks, clears and bursts; a tap anywhere skips to its end.
// The board then shows the final board again as it was, and the score above it the final score. The
// playback runs its own copy of the rules from the game's log: the game manager's game is not
// touched.
#include <functional>
#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/board/BoardContainer.h"
#include "game/rules/ActionLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Text.h"

class BoardReplay : public Quillon::Common::ComponentBase {
  public:
    static constexpr float kSpeed = 4;
    static constexpr float kSecondsPerMove = 1.2f;  // a player's pace, at one times
    static constexpr float kClearAfter = 0.25f;     // of a move's time, before its lines go

    platform::Ref<BoardContainer> board;
    platform::Ref<platform::GameObject> overlay;  // takes the tap that skips; shown while playing
    platform::Ref<platform::UI::Text> progress;   // "Move 12 of 42 · 180": where and the score

    // Plays `log` from its start; `done` runs once it ends or is skipped.
    void Play(rules::LoggedGame log, std::function<void()> done);
    void Skip();
    bool Playing() const { return playing_; }

  private:
    platform::Routine Run(rules::LoggedGame log);
    void ShowProgress(int move, int moves, int score);
    static void ShowScore(const std::string& text);  // in the score above the board
    void Finish();

    std::vector<BoardContainer::ShownCell> finalBoard_;
    std::string finalScore_;  // what the score above the board said before the playback
    std::function<void()> done_;
    bool playing_ = false;
};
