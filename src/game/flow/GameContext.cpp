#include "game/flow/GameContext.h"

#include <cassert>

const GameContext& UsesGameContext::context() const {
    // A component used before the scene connected it is a wiring mistake, not a state to skip.
    assert(context_ && "connected when the scene is built");
    return *context_;
}
