#pragma once
// What a dialog whose content comes over the network shows: the content once it is there, a
// loading indicator while the configuration downloads, a line saying there is no connection when
// the download failed.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Quillon::Sdk {

struct LoadStatusView {
    enum class State { Ready, Loading, Failed };

    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::GameObject> failed;
    // Shown only when ready.
    std::vector<platform::Ref<platform::GameObject>> content;

    State state() const { return state_; }
    void Show(State state);

  private:
    State state_ = State::Ready;
};

}  // namespace Quillon::Sdk
