/*
 * Handles the back key and the modal panel for the SDK's dialogs by looking at their state in
 * every frame. Start hides them all, Update closes dialogs on Escape and notes the frame, and
 * LateUpdate matches the panel to what is on screen and remembers whether the exit prompt was
 * open.
 */
#include "sdk/manager/SdkCanvas.h"

#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace Quillon::Sdk {

namespace {
// Parallel to Dialogs(): the name at an index belongs to the dialog at that index, so both lists
// must change together.
constexpr std::array<const char*, 7> kDialogNames = {
    "consent", "exit_game", "rate_in_store", "rate", "support", "more_games", "promotion"};
}

std::array<Common::Popup*, 7> SdkCanvas::Dialogs() const {
    return {consentPopup.get(), exitGamePopup.get(),  rateInStorePopup.get(), ratePopup.get(),
            supportPopup.get(), moreGamesPopup.get(), promotionPopup.get()};
}

std::vector<std::pair<std::string, Common::Popup*>> SdkCanvas::NamedDialogs() const {
    std::vector<std::pair<std::string, Common::Popup*>> out;
    const auto dialogs = Dialogs();
    for (size_t i = 0; i < dialogs.size(); ++i) {
        if (dialogs[i] != nullptr) out.emplace_back(kDialogNames[i], dialogs[i]);
    }
    return out;
}

std::vector<std::string> SdkCanvas::OpenDialogNames() const {
    std::vector<std::string> names;
    for (const auto& [name, dialog] : NamedDialogs()) {
        if (dialog->IsShowing()) names.push_back(name);
    }
    return names;
}

bool SdkCanvas::TakesBackKey() const {
    // Keeps the answer true for the rest of the frame in which Update closed the last dialog,
    // whoever asks later.
    if (backKeyClosedFrame_ == platform::Time::frameCount()) return true;
    for (Common::Popup* dialog : Dialogs()) {
        if (dialog != nullptr && dialog->IsShowing()) return true;
    }
    return false;
}

void SdkCanvas::Start() {
    if (modalPanel) modalPanel->gameObject().SetActive(false);
    for (Common::Popup* dialog : Dialogs()) {
        if (dialog != nullptr) dialog->gameObject().SetActive(false);
    }
}

void SdkCanvas::Update() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    if (CloseOnBackKey()) backKeyClosedFrame_ = platform::Time::frameCount();
}

bool SdkCanvas::CloseOnBackKey() {
    Common::Popup* closable[] = {consentPopup.get(), moreGamesPopup.get(), promotionPopup.get(),
                                 supportPopup.get(), ratePopup.get(),      rateInStorePopup.get()};
    bool closed = false;
    for (Common::Popup* dialog : closable) {
        if (dialog == nullptr || !dialog->IsShowing()) continue;
        dialog->Hide(true);
        closed = true;
    }
    // On a phone the exit prompt stays: it is what the back key opens. On a desktop the key
    // answers no, once nothing lies over it and unless the same press has just opened it.
    if (!closed && backKeyClosesExitPrompt && exitShownBefore_ && exitGamePopup &&
        exitGamePopup->IsShowing()) {
        exitGamePopup->Hide(true);
        closed = true;
    }
    return closed;
}

void SdkCanvas::LateUpdate() {
    // Sampled at the end of the frame, so a prompt opened by the current key press still reads as
    // not shown before when CloseOnBackKey looks at it; only the next press can close it.
    exitShownBefore_ = exitGamePopup && exitGamePopup->IsShowing();
    if (!modalPanel) return;
    const bool onScreen = AnyDialogOnScreen();
    if (modalPanel->gameObject().activeSelf() != onScreen)
        modalPanel->gameObject().SetActive(onScreen);
}

// Goes by the active object and not by IsShowing(), so the panel follows what is on screen even
// where the two differ.
bool SdkCanvas::AnyDialogOnScreen() const {
    for (Common::Popup* dialog : Dialogs()) {
        if (dialog != nullptr && dialog->gameObject().activeSelf()) return true;
    }
    return false;
}

}  // namespace Quillon::Sdk
