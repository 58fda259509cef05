#pragma once
// The registry of the game's popups by text id and the stack of open ones, so that the back key
// closes the topmost. Popups opened directly (the SDK's dialogs) are not in the registry; their
// closing finds nothing to remove here.
#include <optional>
#include <string>
#include <vector>

#include "common/framework/Popup.h"
#include "common/framework/PopupData.h"
#include "common/framework/PopupInfo.h"
#include "common/framework/SingletonComponent.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class PopupManager : public SingletonComponent<PopupManager> {
  public:
    // Filled from layout data; the first entry with an id wins.
    std::vector<PopupInfo> popupInfos;

    void Show(const std::string& id);
    void Show(const std::string& id, std::optional<PopupData> inData);
    // Opens the registered popup `id`; an open one keeps its place in the stack.
    void Show(const std::string& id, std::optional<PopupData> inData, PopupClosed popupClosed);
    // Closes `id` as not cancelled; nothing for an id that is not registered.
    void Hide(const std::string& id);
    // The id of the first entry holding `popup`, or null.
    const std::string* GetIdOfPopup(const Popup* popup) const;
    // The back key: closes the topmost open popup when it allows that. True when a popup is open,
    // closed or not, so that a popup which may not be closed swallows the key.
    bool CloseActivePopup();
    // Removes `popup` from the open list (the most recent occurrence).
    void OnPopupHiding(Popup* popup);
    Popup* GetPopupById(const std::string& id) const;
    int ActivePopupCount() const;
    // The open popups, oldest first; the last is the topmost.
    std::vector<Popup*> ActivePopups() const;

    void Awake() override;
    void Start() override;

  private:
    // Popups registered after the creation step are initialized at the first frame, or at their
    // first opening if that comes sooner; each popup once.
    void InitializePopups();
    static void InitializeOnce(Popup& popup);
    void PruneDestroyed();

    std::vector<platform::Ref<Popup>> activePopups;
};

}  // namespace Quillon::Common
