#pragma once
// One entry of the popup registry: a popup reachable by its text id.
#include <string>

#include "platform/engine/Ref.h"

namespace Quillon::Common {

class Popup;

struct PopupInfo {
    std::string popupId;
    platform::Ref<Popup> popup;
};

}  // namespace Quillon::Common
