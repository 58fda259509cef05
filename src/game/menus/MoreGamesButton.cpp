/*
 * Polls a replaceable source for the days in use and scales the button to 1 or 0 by the result.
 */
#include "game/menus/MoreGamesButton.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace {
MoreGamesButton::OpenDaysSource& Source() {
    static MoreGamesButton::OpenDaysSource source;
    return source;
}
}  // namespace

void MoreGamesButton::SetOpenDaysSource(OpenDaysSource source) {
    Source() = std::move(source);
}

void MoreGamesButton::Refresh() {
    const std::optional<int> days = Source() ? Source()() : std::nullopt;
    // The limit itself is excluded: 2 days give scale 0, 3 give 1. No count also gives 0.
    const float scale = days && *days > kMinOpenDays ? 1.f : 0.f;
    transform().SetLocalScale({scale, scale, 1});
}

// From creation on; deactivation ends routines, so the check resumes with the next activation.
void MoreGamesButton::OnEnable() {
    // Ends a loop left from an earlier activation, so two never run side by side.
    if (routine_) StopCoroutine(routine_);
    routine_ = StartCoroutine(CheckRoutine());
}

platform::Routine MoreGamesButton::CheckRoutine() {
    while (true) {
        Refresh();
        co_await platform::WaitForSeconds(kCheckInterval);
    }
}
