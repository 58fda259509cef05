/*
 * Opens registered popups by id and lists the open ones in opening order. Show adds a popup to the
 * list, but Hide and CloseActivePopup only ask the popup to hide; its OnHiding then calls back
 * into OnPopupHiding, which takes it off. A listed popup may be destroyed while open, so
 * CloseActivePopup prunes the list before it trusts the last entry.
 */
#include "common/framework/PopupManager.h"

#include <utility>

#include "platform/services/Log.h"

namespace Quillon::Common {

void PopupManager::Awake() {
    SetInstance();
    activePopups.clear();
    InitializePopups();
}

void PopupManager::Start() {
    InitializePopups();
}

void PopupManager::InitializePopups() {
    for (const PopupInfo& info : popupInfos) {
        if (info.popup) InitializeOnce(*info.popup);
    }
}

void PopupManager::InitializeOnce(Popup& popup) {
    if (popup.initialized_) return;
    // Set before the call, so an Initialize that shows its own popup does not run a second time.
    popup.initialized_ = true;
    popup.Initialize();
}

void PopupManager::Show(const std::string& id) {
    Show(id, std::nullopt, nullptr);
}

void PopupManager::Show(const std::string& id, std::optional<PopupData> inData) {
    Show(id, std::move(inData), nullptr);
}

void PopupManager::Show(const std::string& id, std::optional<PopupData> inData,
                        PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        platform::Log::Error("Popup " + id + " does not exist");
        return;
    }
    InitializeOnce(*popup);
    PruneDestroyed();
    bool open = false;
    for (const auto& active : activePopups) open = open || active.get() == popup;
    // Listed before it is shown, so a popup opened from its OnShowing lands above it.
    if (!open) activePopups.emplace_back(popup);
    popup->Show(std::move(inData), std::move(popupClosed));
}

void PopupManager::Hide(const std::string& id) {
    if (Popup* popup = GetPopupById(id)) popup->Hide(false, std::nullopt);
}

const std::string* PopupManager::GetIdOfPopup(const Popup* popup) const {
    if (!popup) return nullptr;
    for (const PopupInfo& info : popupInfos) {
        if (info.popup.get() == popup) return &info.popupId;
    }
    return nullptr;
}

bool PopupManager::CloseActivePopup() {
    PruneDestroyed();
    if (activePopups.empty()) return false;
    Popup* top = activePopups.back().get();
    if (top->CanAndroidBackClosePopup()) top->Hide(true, std::nullopt);
    return true;
}

void PopupManager::OnPopupHiding(Popup* popup) {
    for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
        if (it->get() == popup) {
            // A reverse iterator's base lies one element further on: with A, B, C open and the
            // match at C, it.base() is the end and std::next(it).base() is C.
            activePopups.erase(std::next(it).base());
            return;
        }
    }
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    for (const PopupInfo& info : popupInfos) {
        // The first entry with the id decides: if its reference is empty the answer is null, even
        // when a later entry repeats the id.
        if (info.popupId == id) return info.popup.get();
    }
    return nullptr;
}

int PopupManager::ActivePopupCount() const {
    int count = 0;
    for (const auto& popup : activePopups) count += popup ? 1 : 0;
    return count;
}

std::vector<Popup*> PopupManager::ActivePopups() const {
    std::vector<Popup*> out;
    for (const auto& popup : activePopups) {
        if (popup) out.push_back(popup.get());
    }
    return out;
}

void PopupManager::PruneDestroyed() {
    std::erase_if(activePopups, [](const platform::Ref<Popup>& popup) { return !popup; });
}

}  // namespace Quillon::Common
