#include "game/scene/ui/GameOverHooks.h"

#include "game/meta/AchievementManager.h"
#include "game/modes/GameOverPopup.h"
#include "sdk/manager/SdkManager.h"

void GameOverHooks::Install() {
    // Before the SDK manager's first frame, or in a scene without one, there is no prompt.
    GameOverPopup::SetRatePrompt([]() -> std::optional<bool> {
        Quillon::Sdk::SdkManager* sdk = Quillon::Sdk::SdkManager::Instance();
        return sdk ? std::optional<bool>(sdk->ShowRatePopupIfNotRated()) : std::nullopt;
    });
    GameOverPopup::SetRateAppInStore([] {
        if (Quillon::Sdk::SdkManager* sdk = Quillon::Sdk::SdkManager::Instance()) sdk->RateAppInStore();
    });
    GameOverPopup::SetShowNewAchievementIfAny([] {
        if (AchievementManager* achievements = AchievementManager::Instance())
            achievements->ShowNewAchievementIfAny();
    });
}
