#pragma once
// Marks a member of an ObjectPool: which pool it belongs to and whether it is in it.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Quillon::Common {

class ObjectPool;

class PoolObject : public ComponentBase {
  public:
    bool isInPool = false;
    // The owning pool; cleared when the pool goes first.
    ObjectPool* pool = nullptr;
    // The member's opacity group, for pools that hide members by making them transparent.
    platform::Ref<platform::UI::CanvasGroup> canvasGroup;
};

}  // namespace Quillon::Common
