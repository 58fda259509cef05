#include "sdk/manager/SdkCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace Quillon::Sdk {

std::vector<std::pair<std::string, Common::Popup*>> SdkCanvas::NamedDialogs() const {
    const std::pair<std::string, Common::Popup*> all[] = {
        {"consent", consentPopup.get()},           {"exit_game", exitGamePopup.get()},
        {"rate_in_store", rateInStorePopup.get()}, {"rate", ratePopup.get()},
        {"support", supportPopup.get()},           {"more_games", moreGamesPopup.get()},
        {"promotion", promotionPopup.get()},
    };
    std::vector<std::pair<std::string, Common::Popup*>> out;
    for (const auto& entry : all) {
        if (entry.second != nullptr) out.push_back(entry);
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
    if (backKeyClosedFrame_ == platform::Time::frameCount()) return true;
    for (const auto& [name, dialog] : NamedDialogs()) {
        if (dialog->IsShowing()) return true;
    }
    return false;
}

void SdkCanvas::Start() {
    if (modalPanel) modalPanel->gameObject().SetActive(false);
    for (const auto& [name, dialog] : NamedDialogs()) dialog->gameObject().SetActive(false);
}

void SdkCanvas::Update() {
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape)) return;
    if (CloseOnBackKey()) backKeyClosedFrame_ = platform::Time::frameCount();
}

bool SdkCanvas::CloseOnBackKey() {
    // The exit prompt stays: it is what the back key opens.
    Common::Popup* closable[] = {consentPopup.get(), moreGamesPopup.get(), promotionPopup.get(),
                                 supportPopup.get(), ratePopup.get(),      rateInStorePopup.get()};
    bool closed = false;
    for (Common::Popup* dialog : closable) {
        if (dialog == nullptr || !dialog->IsShowing()) continue;
        dialog->Hide(true);
        closed = true;
    }
    return closed;
}

void SdkCanvas::LateUpdate() {
    if (!modalPanel) return;
    const bool onScreen = AnyDialogOnScreen();
    if (modalPanel->gameObject().activeSelf() != onScreen)
        modalPanel->gameObject().SetActive(onScreen);
}

bool SdkCanvas::AnyDialogOnScreen() const {
    for (const auto& [name, dialog] : NamedDialogs()) {
        if (dialog->gameObject().activeSelf()) return true;
    }
    return false;
}

}  // namespace Quillon::Sdk
