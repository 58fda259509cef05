#include "game/meta/GoalText.h"

#include "common/services/LocalizationManager.h"
#include "common/services/TextFormat.h"

namespace GoalText {

std::string Describe(const std::string& key, int number) {
    const std::vector<std::string> parameters{std::to_string(number)};
    // Without localization the English key itself is the text.
    if (!Quillon::Common::LocalizationManager::Exists()) {
        return Quillon::Common::TextFormat::Composite(key, parameters);
    }
    return Quillon::Common::LocalizationManager::Instance()->GetLocalizedText(key, parameters);
}

}  // namespace GoalText
