/*
 * Records the state and switches each object on or off to match it; unset references are skipped.
 */
#include "sdk/promotion/LoadStatusView.h"

namespace Quillon::Sdk {

void LoadStatusView::Show(State state) {
    state_ = state;
    if (loading) loading->SetActive(state == State::Loading);
    if (failed) failed->SetActive(state == State::Failed);
    for (const auto& object : content) {
        if (object) object->SetActive(state == State::Ready);
    }
}

}  // namespace Quillon::Sdk
