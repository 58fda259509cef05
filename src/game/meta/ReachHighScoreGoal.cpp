/*
 * Judges completion and progress from the same best score, read afresh on each call and taken as 0
 * while there is no GameManager.
 */
#include "game/meta/ReachHighScoreGoal.h"

#include "game/flow/GameManager.h"
#include "game/meta/GoalText.h"

namespace {
int SelectedModeBest() {
    const GameManager* game = GameManager::Instance();
    return game ? game->BestScore() : 0;
}
}  // namespace

bool ReachHighScoreGoal::IsCompleted() const {
    return SelectedModeBest() >= score;
}

std::string ReachHighScoreGoal::DescriptionText() const {
    return GoalText::Describe("Reach Score {0}", score);
}

float ReachHighScoreGoal::Progress() const {
    // Goes past 1 once the goal is beaten: a best of 150 against 100 gives 1.5.
    return static_cast<float>(SelectedModeBest()) / static_cast<float>(score);
}

std::string ReachHighScoreGoal::GoalName() const {
    return "ReachHighScoreGoal_" + std::to_string(score);
}
