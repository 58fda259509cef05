#include "game/modes/FreeRevivePopup.h"

#include "common/presentation/Timer.h"
#include "platform/engine/Ref.h"

using Quillon::Common::PopupData;

void FreeRevivePopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    platform::Ref<FreeRevivePopup> self(this);
    Quillon::Common::Timer::Schedule(*this, kShowSeconds, [self] {
        if (self) self->Hide(false);
    });
}

void FreeRevivePopup::OnHiding() {
    Popup::OnHiding();
}
