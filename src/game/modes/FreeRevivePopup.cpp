#include "game/modes/FreeRevivePopup.h"

#include "common/presentation/Timer.h"
#include "game/flow/GameManager.h"
#include "platform/engine/Ref.h"

using Quillon::Common::PopupData;

void FreeRevivePopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    // The loss is settled by the rescue this popup leads to, so the rules still know its cause.
    const GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const rules::Game* game = gm ? gm->RunningRules() : nullptr;
    const bool blast = game && game->state().lostToBomb;
    if (bombNotifyText) bombNotifyText->gameObject().SetActive(blast);
    if (notifyText) notifyText->gameObject().SetActive(!blast || !bombNotifyText);
    platform::Ref<FreeRevivePopup> self(this);
    Quillon::Common::Timer::Schedule(*this, kShowSeconds, [self] {
        if (self) self->Hide(false);
    });
}

void FreeRevivePopup::OnHiding() {
    Popup::OnHiding();
}
