/*
 * Swaps the board between the final position and the lesson's position. Show() keeps a snapshot of
 * the cells before it draws the earlier state, and Hide() puts that snapshot back. The showing_
 * flag pairs the two calls: a second Show() can't replace the snapshot with the lesson board, and
 * Hide() without a shown lesson changes nothing.
 */
#include "game/menus/LessonView.h"

#include "game/board/GhostLine.h"
#include "game/flow/GameManager.h"
#include "game/modes/GameReview.h"

bool LessonView::Show() {
    if (showing_) return true;
    const GameManager* gm = GameManager::Instance();
    if (!review || !board || !gm) return false;
    const auto& lesson = review->Lesson();
    if (!lesson || !lesson->found) return false;
    // Must come before ShowRules(), which replaces the cells that Hide() later restores.
    finalBoard_ = board->Snapshot();
    board->ShowRules(rules::Game(gm->Catalog(), lesson->before));
    if (ghosts) {
        std::vector<GhostLine::Step> steps;
        for (int i = 0; i < lesson->line.count; ++i) {
            const rules::LineStep& s = lesson->line.steps[static_cast<size_t>(i)];
            steps.push_back({s.piece, s.cells});
        }
        ghosts->Show(steps, steps.size() > 1);
    }
    if (sentence) sentence->SetText(review->LessonSentence());
    if (banner) banner->SetActive(true);
    showing_ = true;
    return true;
}

void LessonView::Hide() {
    if (!showing_) return;
    showing_ = false;
    if (ghosts) ghosts->Hide();
    if (banner) banner->SetActive(false);
    if (board) board->Restore(finalBoard_);
}
