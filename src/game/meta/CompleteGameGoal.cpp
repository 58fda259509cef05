/*
 * Measures the counted games against gameCount, asking the game manager afresh at each call; with
 * no manager the count is zero.
 */
#include "game/meta/CompleteGameGoal.h"

#include "game/flow/GameManager.h"
#include "game/meta/GoalText.h"

namespace {
// Assisted games make no progress.
int FinishedGames() {
    const GameManager* game = GameManager::Instance();
    return game ? game->CountedGames() : 0;
}
}  // namespace

bool CompleteGameGoal::IsCompleted() const {
    return FinishedGames() >= gameCount;
}

std::string CompleteGameGoal::DescriptionText() const {
    return GoalText::Describe("Complete {0} Games", gameCount);
}

float CompleteGameGoal::Progress() const {
    // The casts keep the fraction: 3 of 5 games gives 0.6, not 0. gameCount must not be zero.
    return static_cast<float>(FinishedGames()) / static_cast<float>(gameCount);
}

std::string CompleteGameGoal::GoalName() const {
    return "CompleteGameGoal_" + std::to_string(gameCount);
}
