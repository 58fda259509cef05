/*
 * Callbacks and their arguments wait in two parallel queues, which are pushed and popped together
 * under one lock so that they stay matched. Action fills them from whichever thread calls it, and
 * the frame update empties them.
 */
#include "common/presentation/InvokeOnMainThread.h"

#include <exception>
#include <string>

#include "platform/engine/World.h"
#include "platform/services/Log.h"

namespace Quillon::Common {

void InvokeOnMainThread::CreateInstance() {
    std::lock_guard lock(lockObj);
    if (instance) return;
    platform::World* world = platform::World::Current();
    if (world == nullptr) return;
    // Created at the root: nothing reparents or unloads it for the rest of the run.
    platform::GameObject* go = world->CreateGameObject("InvokeOnMainThread");
    instance = go->AddComponent<InvokeOnMainThread>();
}

void InvokeOnMainThread::Action(Callback action, std::any arg) {
    std::lock_guard lock(lockObj);
    InvokeOnMainThread* self = instance.get();
    if (self == nullptr) return;
    self->actions.push_back(std::move(action));
    self->args.push_back(std::move(arg));
}

void InvokeOnMainThread::Update() {
    RunQueued();
}

void InvokeOnMainThread::RunQueued() {
    // Held while the callbacks run, so another thread calling Action waits for the whole drain. A
    // callback that queues another sees it run in this same loop.
    std::lock_guard lock(lockObj);
    while (!actions.empty()) {
        // Taken out before the call: a callback that fails is not retried every frame.
        Callback action = std::move(actions.front());
        std::any arg = std::move(args.front());
        actions.pop_front();
        args.pop_front();
        // Caught one by one, so a failure does not hold up the callbacks behind it.
        try {
            if (action) action(arg);
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("[InvokeOnMainThread] Queued callback failed: ") +
                                 e.what());
        } catch (...) {
            platform::Log::Error("[InvokeOnMainThread] Queued callback failed");
        }
    }
}

void InvokeOnMainThread::OnDestroy() {
    std::lock_guard lock(lockObj);
    // A component that is not the registered one leaves the registration alone.
    if (instance.get() == this) instance.reset();
}

}  // namespace Quillon::Common
