/*
 * Names the object after its GoalName at start; typeid(*this) yields the concrete class because
 * Reward is polymorphic.
 */
#include "game/meta/Reward.h"

#include <typeinfo>

#include "common/framework/TypeName.h"
#include "platform/engine/GameObject.h"

std::string Reward::GoalName() const {
    return Quillon::Common::DemangledTypeName(typeid(*this));
}

void Reward::Start() {
    gameObject().SetName(GoalName());
}
