#pragma once
// A queue through which callbacks arriving on other threads run on the main thread, once a frame,
// oldest first.
#include <any>
#include <deque>
#include <functional>
#include <mutex>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class InvokeOnMainThread : public ComponentBase {
  public:
    using Callback = std::function<void(const std::any&)>;

    // Creates the object "InvokeOnMainThread" in the current world when there is no instance.
    static void CreateInstance();
    // Queues action(arg) for the main thread; from any thread. Lost when there is no instance.
    static void Action(Callback action, std::any arg);

    void Update() override;
    void OnDestroy() override;

  private:
    void RunQueued();

    // Re-entrant, so that a callback run by the frame loop may queue another one.
    static inline std::recursive_mutex lockObj;
    // Guarded by lockObj, and emptied in OnDestroy before the engine marks the component
    // destroyed, so another thread never reads a lifeline while the main thread writes it.
    static inline platform::Ref<InvokeOnMainThread> instance;

    std::deque<Callback> actions;
    std::deque<std::any> args;
};

}  // namespace Quillon::Common
