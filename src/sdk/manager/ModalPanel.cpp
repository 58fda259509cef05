/*
 * Empty press and release handlers: the events arrive here and have no effect.
 */
#include "sdk/manager/ModalPanel.h"

namespace Quillon::Sdk {

void ModalPanel::OnPointerDown(platform::UI::PointerEventData& /*data*/) {}

void ModalPanel::OnPointerUp(platform::UI::PointerEventData& /*data*/) {}

}  // namespace Quillon::Sdk
