/*
 * Each frame, decides from the tutorial's index and hand whether the hint line shows, then moves
 * it clear of the time bar and refreshes its translated text.
 */
#include "game/scene/ui/TutorialHint.h"

#include "common/services/LocalizationManager.h"
#include "game/flow/TutorialManager.h"
#include "platform/engine/Screen.h"

void TutorialHint::LateUpdate() {
    if (!text) return;
    const TutorialManager* tutorial =
        TutorialManager::Exists() ? TutorialManager::Instance() : nullptr;
    // An index of 1 picks keys[0]; 0 gives -1, which hides the line, as does an index past the
    // last key.
    const int step = tutorial ? tutorial->classicIndex - 1 : -1;
    const bool showing = tutorial && tutorial->handObject &&
                         tutorial->handObject->activeInHierarchy() && step >= 0 &&
                         step < static_cast<int>(keys.size());
    if (text->gameObject().activeSelf() != showing) text->gameObject().SetActive(showing);
    if (!showing) return;
    if (place) {
        const bool barShown = timeBar && timeBar->activeInHierarchy();
        const bool landscape = platform::Screen::width() > platform::Screen::height();
        const float y = !barShown ? baseY : landscape ? underBoardY : baseY + raise;
        place->left.y = place->right.y = y;
    }
    const auto* localization = Quillon::Common::LocalizationManager::Instance();
    const std::string& key = keys[static_cast<size_t>(step)];
    const std::string line = localization ? localization->GetLocalizedText(key) : key;
    // The line is looked up every frame, so a language change shows at once, but the label is
    // touched only when the words differ.
    if (text->text() != line) text->SetText(line);
}
