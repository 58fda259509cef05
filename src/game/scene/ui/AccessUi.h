#pragma once
#include "platform/engine/Transform.h"

struct InterfaceContext;
struct PopupCard;

// What keyboard use and the access settings add to the interface: the access popup, its entry in
// the settings, and the focus ring over everything.
class AccessUi {
  public:
    static constexpr float kEntrySize = 120;

    static void Build(InterfaceContext& context, platform::Transform& frame);
    // The round button on the settings card that opens the access popup.
    static void SettingsEntry(InterfaceContext& context, const PopupCard& settingsCard);

  private:
    static void BuildPopup(InterfaceContext& context);
    static void BuildFocusRing(InterfaceContext& context, platform::Transform& frame);
};
