/*
 * Replays a logged game on the visible board through a separate rules::Game. Play saves the board
 * and the score text, then starts Run, which feeds the logged actions to the rules and draws each
 * outcome. Run's end and Skip both go through Finish, which restores what was saved and calls the
 * callback.
 */
#include "game/modes/BoardReplay.h"

#include <algorithm>

#include "common/services/LocalizationManager.h"
#include "game/board/BlockBoard.h"
#include "game/flow/GameManager.h"
#include "game/modes/EffectManager.h"
#include "platform/engine/Time.h"

using namespace platform;

void BoardReplay::Play(rules::LoggedGame log, std::function<void()> done) {
    // When nothing can be played, `done` still runs, at once, so the caller is not left waiting.
    if (playing_ || !board || !GameManager::Exists()) {
        if (done) done();
        return;
    }
    done_ = std::move(done);
    playing_ = true;
    finalBoard_ = board->Snapshot();
    const auto& hud = GameManager::Instance()->currentScoreText;
    finalScore_ = hud ? hud->text() : "";
    if (overlay) overlay->SetActive(true);
    StartCoroutine(Run(std::move(log)));
}

void BoardReplay::Skip() {
    if (!playing_) return;
    // Run must be stopped before Finish; otherwise it would go on drawing over the restored board
    // and finish a second time.
    StopAllCoroutines();
    Finish();
}

void BoardReplay::Finish() {
    playing_ = false;
    if (overlay) overlay->SetActive(false);
    if (board) board->Restore(finalBoard_);
    ShowScore(finalScore_);
    // The callback is moved out and playing_ is already false, so it may call Play again without
    // its new done_ being lost.
    if (auto done = std::move(done_)) done();
}

void BoardReplay::ShowProgress(int move, int moves, int score) {
    ShowScore(std::to_string(score));
    if (!progress) return;
    const std::vector<std::string> numbers{std::to_string(move), std::to_string(moves)};
    auto* localization = Quillon::Common::LocalizationManager::Instance();
    const std::string where = localization
                                  ? localization->GetLocalizedText("Move {0} of {1}", numbers)
                                  : "Move " + numbers[0] + " of " + numbers[1];
    progress->SetText(where + "   \u00b7   " + std::to_string(score));
}

void BoardReplay::ShowScore(const std::string& text) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->currentScoreText) gm->currentScoreText->SetText(text);
}

Routine BoardReplay::Run(rules::LoggedGame log) {
    const GameManager* gm = GameManager::Instance();
    rules::Game game(gm->Catalog(), log.start);
    const float tick = Time::fixedDeltaTime();
    // 1.2 seconds at four times the pace gives 0.3 seconds a move.
    const float move = kSecondsPerMove / kSpeed;
    const int moves =
        static_cast<int>(std::count_if(log.actions.begin(), log.actions.end(), [](const auto& a) {
            return std::holds_alternative<rules::Place>(a.action);
        }));
    int played = 0;
    board->ShowRules(game);
    ShowProgress(0, moves, game.state().score);
    co_await WaitForSeconds(move);
    // The rules are first ticked up to the action's logged tick count, so that time-dependent
    // state matches the moment the action was made.
    for (const rules::LoggedAction& a : log.actions) {
        while (game.state().ticks < a.ticks) game.Execute(rules::Tick{tick});
        const rules::Outcome out = game.Execute(a.action);
        // An action the rules refuse ends the playback early; Finish still brings back the real
        // final board.
        if (!out.applied) break;
        if (!std::holds_alternative<rules::Place>(a.action)) {
            board->ShowRules(game);
            continue;
        }
        ShowProgress(++played, moves, game.state().score);
        // The placed cells are drawn before the cleared ones go, so a completed line is seen full
        // for 0.075 seconds; the remaining 0.225 follow after the clear.
        rules::ForEachCell(out.placed, [&](int cell) { board->ShowCell(cell, out.placedPiece); });
        if (out.clear.any()) {
            co_await WaitForSeconds(move * kClearAfter);
            rules::ForEachCell(out.clear.cells, [&](int cell) {
                if (const BlockBoard* at = board->CellAt(cell)) EffectManager::BurstAt(*at);
            });
        }
        board->ShowRules(game);
        co_await WaitForSeconds(out.clear.any() ? move * (1 - kClearAfter) : move);
    }
    co_await WaitForSeconds(move * 2);  // the last board, a moment before the card comes back
    Finish();
}
